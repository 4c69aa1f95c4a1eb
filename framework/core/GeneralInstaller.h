#pragma once
#include "engine/Component.h"
#include "framework/core/DiContainer.h"

namespace Zorvane::DI {

/// The container's installer, placed beside a LightSceneContext: sets the container's settings
/// (validation errors logged, only non-lazy roots validated, no warning on resolves during
/// installation, no fixed destruction order at quit, default signal settings) and installs the signal
/// bus.
class GeneralInstaller : public engine::Component {
 public:
  /// Called by the context when it installs its bindings.
  virtual void InstallBindings(DiContainer& container);
};

}  // namespace Zorvane::DI
