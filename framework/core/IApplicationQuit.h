#pragma once

namespace Zorvane {

/// A service told when the application quits.
class IApplicationQuit {
 public:
  virtual ~IApplicationQuit() = default;
  virtual void OnApplicationQuit() = 0;
};

}  // namespace Zorvane
