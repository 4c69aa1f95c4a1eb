#pragma once

namespace Zorvane {

/// A service called when its lifecycle component starts.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace Zorvane
