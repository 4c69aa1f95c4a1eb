#pragma once
#include "framework/core/IAdvertisementIdentifier.h"

namespace Zorvane {

/// Answers at once with the device's unique identifier and true.
class DefaultAdvertisementIdentifier : public IAdvertisementIdentifier {
 public:
  void GetAdId(Callback callback) override;
};

}  // namespace Zorvane
