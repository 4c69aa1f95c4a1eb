#pragma once

namespace Zorvane {

/// A service called once its lifecycle component has created every declared service.
class IPreInitializable {
 public:
  virtual ~IPreInitializable() = default;
  virtual void PreInitialize() = 0;
};

}  // namespace Zorvane
