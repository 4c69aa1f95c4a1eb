#pragma once

namespace Zorvane {

/// A service told when the application gains or loses focus.
class IApplicationFocus {
 public:
  virtual ~IApplicationFocus() = default;
  virtual void OnApplicationFocus(bool hasFocus) = 0;
};

}  // namespace Zorvane
