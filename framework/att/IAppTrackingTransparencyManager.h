#pragma once
#include <functional>

namespace Zorvane::ATT {

/// The tracking-consent prompt of a platform that has one.
class IAppTrackingTransparencyManager {
 public:
  virtual ~IAppTrackingTransparencyManager() = default;
  virtual void RefreshStatus() = 0;
  virtual void Initialize(std::function<void()> callback) = 0;
  virtual bool IsDetermined() = 0;
  virtual bool IsEnabled() = 0;
  virtual bool IsDenied() = 0;
  virtual int CountUpToRequest() = 0;
  virtual void Request(std::function<void()> callback) = 0;
};

}  // namespace Zorvane::ATT
