#pragma once
#include <functional>
#include <string>

namespace Zorvane {

/// Tells the device's advertising id, through a callback (string adId, bool flag). An empty callback
/// is skipped.
class IAdvertisementIdentifier {
 public:
  using Callback = std::function<void(const std::string& adId, bool flag)>;
  virtual ~IAdvertisementIdentifier() = default;
  virtual void GetAdId(Callback callback) = 0;
};

}  // namespace Zorvane
