/*
 * Builds the container in Awake, then notifies the components that were waiting for it. Handlers
 * are kept with increasing ids, which is how one can remove itself later.
 */
#include "framework/core/LightSceneContext.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/core/GeneralInstaller.h"

namespace Zorvane::DI {

int LightSceneContext::AddPostInstall(std::function<void()> handler) {
  postInstall_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

void LightSceneContext::RemovePostInstall(int id) {
  std::erase_if(postInstall_, [id](const auto& entry) { return entry.first == id; });
}

void LightSceneContext::Awake() {
  auto container = std::make_unique<DiContainer>();
  for (GeneralInstaller* installer : gameObject().GetComponents<GeneralInstaller>())
    installer->InstallBindings(*container);
  // Published only after the installers finish, so a non-null container means installed, and the
  // handlers below find it set.
  container_ = std::move(container);
  // A copy: handlers remove themselves while the event is raised.
  const auto handlers = postInstall_;
  // A handler removed by an earlier one in this loop still runs.
  for (const auto& [id, handler] : handlers)
    if (handler) handler();
}

void LightSceneContext::Start() {
  if (transform().parent()) engine::Log::Error("LightSceneContext must be at the root of the heirarchy.");
}

}  // namespace Zorvane::DI
