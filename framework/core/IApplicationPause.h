#pragma once

namespace Zorvane {

/// A service told when the application is paused or resumed.
class IApplicationPause {
 public:
  virtual ~IApplicationPause() = default;
  virtual void OnApplicationPause(bool pauseStatus) = 0;
};

}  // namespace Zorvane
