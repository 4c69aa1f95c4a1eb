#pragma once
#include <memory>

#include "framework/core/IAdvertisementIdentifier.h"

namespace Zorvane {

/// The advertising-id provider of the process: an AndroidAdvertisementIdentifier, made at first use.
class AdId {
 public:
  /// Asks the provider for the advertising id.
  static void GetAdId(IAdvertisementIdentifier::Callback callback);

 private:
  static IAdvertisementIdentifier& Provider();
};

}  // namespace Zorvane
