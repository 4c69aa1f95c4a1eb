/*
 * Connects a component to its scene's container whichever of the two awakes first. If the
 * container already exists, injection happens inside Awake; otherwise a one-time handler waits for
 * the context's installed event and does the same work then.
 */
#include "framework/core/InjectableMonobehaviour.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/core/LightSceneContext.h"

namespace Zorvane::DI {

LightSceneContext* InjectableMonobehaviour::FindContext() const {
  // The scene name is taken from the root of the hierarchy and compared with that of each root
  // object.
  const std::string& scene = transform().root()->gameObject().sceneName();
  for (engine::GameObject* root : world().roots()) {
    if (root->isDestroyed() || root->sceneName() != scene) continue;
    if (auto* context = root->GetComponent<LightSceneContext>()) return context;
  }
  return nullptr;
}

void InjectableMonobehaviour::Awake() {
  LightSceneContext* context = FindContext();
  if (!context) {
    engine::Log::Warning("LightSceneContext not found");
    return;
  }
  // A non-null container means that the installers have already run.
  if (DiContainer* container = context->container()) {
    Inject(*container);
    OnInitialized();
    return;
  }
  // One time: the handler removes itself when the context has installed.
  auto id = std::make_shared<int>(0);
  // Weak handles: either side may be gone by the time the event is raised.
  engine::Ref<InjectableMonobehaviour> self(this);
  engine::Ref<LightSceneContext> contextRef(context);
  *id = context->AddPostInstall([self, contextRef, id] {
    // The id is read through the shared int because AddPostInstall returns it only after this
    // handler has been built.
    LightSceneContext* raised = contextRef.get();
    if (raised) raised->RemovePostInstall(*id);
    InjectableMonobehaviour* component = self.get();
    if (!component || component->isDestroyed() || !raised || !raised->container()) return;
    component->Inject(*raised->container());
    component->OnInitialized();
  });
}

}  // namespace Zorvane::DI
