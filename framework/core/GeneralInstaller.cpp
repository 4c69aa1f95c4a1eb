/*
 * Overwrites the container's settings and marks its signal bus installed; LightSceneContext runs
 * this before it exposes the container.
 */
#include "framework/core/GeneralInstaller.h"

namespace Zorvane::DI {

void GeneralInstaller::InstallBindings(DiContainer& container) {
  DiContainer::Settings& s = container.settings();
  s.validationErrorsThrow = false;
  s.validateOnlyNonLazyRoots = true;
  s.warnOnResolveDuringInstall = false;
  s.fixedDestructionOrderAtQuit = false;
  s.defaultSignalSettings = true;
  container.InstallSignalBus();
}

}  // namespace Zorvane::DI
