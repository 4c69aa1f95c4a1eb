#pragma once

namespace Zorvane {

/// A service called every frame by its lifecycle component.
class ITick {
 public:
  virtual ~ITick() = default;
  virtual void Tick() = 0;
};

}  // namespace Zorvane
