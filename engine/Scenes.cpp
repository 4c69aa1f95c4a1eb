/*
 * Keeps track of which named scenes are loaded in a world and builds them from registered
 * functions. The static Scenes calls find the current world's SceneSystem and forward to it,
 * giving a neutral result when there is no world. Immediate loads go straight to Build, while
 * queued ones wait in pending_ until OnUpdate reaches their due frame and then use the same Build.
 * Objects belong to a scene through their scene name, which Build sets and Unload matches against.
 */
#include "engine/Scenes.h"

#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine {
static_assert(SceneSystem::kOrder < RoutineSystem::kOrder, "loads complete before the routines resume");

namespace {
// `what` is only used in the error text. Even a query such as IsRegistered adds the SceneSystem to
// the world if it has none yet.
SceneSystem* SystemFor(const char* what) {
  World* w = World::Current();
  if (!w) {
    Log::Error(std::string("Scenes::") + what + ": there is no world");
    return nullptr;
  }
  return &SceneSystem::Of(*w);
}

// Depth first, overwriting whatever scene name a descendant had.
void TagTree(GameObject& obj, const std::string& scene) {
  obj.SetSceneName(scene);
  for (Transform* c : obj.transform().children()) TagTree(c->gameObject(), scene);
}
}  // namespace

// ---- Scenes ----

void Scenes::Register(std::string name, Builder builder) {
  if (auto* s = SystemFor("Register")) s->Register(std::move(name), std::move(builder));
}
bool Scenes::IsRegistered(std::string_view name) {
  auto* s = SystemFor("IsRegistered");
  return s && s->IsRegistered(name);
}
GameObject* Scenes::LoadFirst(std::string_view name) {
  auto* s = SystemFor("LoadFirst");
  return s ? s->LoadFirst(name) : nullptr;
}
GameObject* Scenes::LoadAdditiveNow(std::string_view name) {
  auto* s = SystemFor("LoadAdditiveNow");
  return s ? s->LoadAdditiveNow(name) : nullptr;
}

// Without a world the returned handle is empty: isDone stays false and onLoaded is not called.
SceneLoad Scenes::LoadAdditive(std::string_view name, std::function<void()> onLoaded) {
  auto* s = SystemFor("LoadAdditive");
  return s ? s->LoadAdditive(name, std::move(onLoaded)) : SceneLoad{};
}
SceneLoad Scenes::LoadSingle(std::string_view name, std::function<void()> onLoaded) {
  auto* s = SystemFor("LoadSingle");
  return s ? s->LoadSingle(name, std::move(onLoaded)) : SceneLoad{};
}
bool Scenes::IsLoaded(std::string_view name) {
  auto* s = SystemFor("IsLoaded");
  return s && s->IsLoaded(name);
}
GameObject* Scenes::GetRoot(std::string_view name) {
  auto* s = SystemFor("GetRoot");
  return s ? s->GetRoot(name) : nullptr;
}
void Scenes::SetRootActive(std::string_view name, bool active) {
  auto* s = SystemFor("SetRootActive");
  if (!s) return;
  GameObject* root = s->GetRoot(name);
  if (!root) {
    Log::Error("Scenes::SetRootActive: scene '" + std::string(name) + "' has no loaded root");
    return;
  }
  root->SetActive(active);
}
void Scenes::Unload(std::string_view name) {
  if (auto* s = SystemFor("Unload")) s->Unload(name);
}

// The cache is cleared at once; only onDone waits for the next frame. With no world to wait in, it
// runs before this returns.
void Scenes::UnloadUnusedAssets(std::function<void()> onDone) {
  RenderSystem::Get().cache().Clear();
  if (auto* s = SystemFor("UnloadUnusedAssets")) s->CallNextFrame(std::move(onDone));
  else if (onDone) onDone();
}

// ---- SceneSystem ----

SceneSystem::SceneSystem(World& world) : world_(world) {}

SceneSystem& SceneSystem::Of(World& world) {
  if (auto* s = world.GetSystem<SceneSystem>()) return *s;
  return world.AddSystem<SceneSystem>(kOrder, world);
}

void SceneSystem::Register(std::string name, Scenes::Builder builder) {
  if (!builder) {
    Log::Error("Scenes: scene '" + name + "' has no builder");
    return;
  }
  // Registering a name again replaces its builder; a scene already built from the old one is left
  // as it is.
  builders_[std::move(name)] = std::move(builder);
}

bool SceneSystem::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool SceneSystem::IsLoaded(std::string_view name) const { return loaded_.find(name) != loaded_.end(); }

bool SceneSystem::IsPending(std::string_view name) const {
  for (const Pending& p : pending_)
    if (p.name == name) return true;
  return false;
}

// nullptr has two meanings here: the scene is not loaded, or it is loaded but its root has been
// destroyed. IsLoaded tells them apart.
GameObject* SceneSystem::GetRoot(std::string_view name) const {
  auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second;
}

GameObject* SceneSystem::Build(std::string_view name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("Scenes: no scene named '" + std::string(name) + "'");
    return nullptr;
  }
  Scenes::Builder builder = it->second;  // the builder may register scenes
  std::string scene(name);
  // The roots that exist before the build, so that the loop below tags only new ones.
  std::unordered_set<const GameObject*> before(world_.roots().begin(), world_.roots().end());
  GameObject* root;
  {
    World::BuildScope scope(world_);
    root = &world_.CreateObject(scene);
    root->SetSceneName(scene);
    // Entered before the builder runs, so the builder can already find its own scene through
    // GetRoot, and OnObjectDestroyed can clear the entry if the root dies during the build.
    loaded_[scene] = root;
    builder(*root);
    // Roots that already carry a name are skipped: if the builder of A calls LoadAdditiveNow for
    // B, B's root keeps the name B.
    for (GameObject* r : std::vector<GameObject*>(world_.roots()))
      if (r != root && !before.count(r) && r->sceneName().empty()) TagTree(*r, scene);
  }
  return GetRoot(scene);  // nullptr if a creation handler destroyed it
}

GameObject* SceneSystem::LoadFirst(std::string_view name) {
  if (firstLoaded_) Log::Warning("Scenes::LoadFirst: a first scene is loaded already; '" + std::string(name) +
                                 "' loads without the load hooks");
  // Returns without setting firstLoaded_, so the hooks are still to come for a later LoadFirst of
  // a scene that is not loaded.
  if (IsLoaded(name)) {
    Log::Warning("Scenes::LoadFirst: '" + std::string(name) + "' is loaded already");
    return GetRoot(name);
  }
  if (firstLoaded_) return Build(name);
  // Set before the hooks run, so a LoadFirst made from a hook takes the plain Build above instead
  // of starting the hooks again.
  firstLoaded_ = true;
  world_.RunLoadHooks(LoadMoment::BeforeSceneLoad);
  GameObject* root = Build(name);
  world_.RunLoadHooks(LoadMoment::AfterSceneLoad);
  return root;
}

GameObject* SceneSystem::LoadAdditiveNow(std::string_view name) {
  if (IsLoaded(name)) return GetRoot(name);
  if (!IsRegistered(name)) {
    Log::Error("Scenes::LoadAdditiveNow: no scene '" + std::string(name) + "'");
    return nullptr;
  }
  return Build(name);
}

SceneLoad SceneSystem::LoadAdditive(std::string_view name, std::function<void()> onLoaded) {
  // Queued all the same: OnUpdate looks the name up again, so a scene registered before the due
  // frame is still built.
  if (!IsRegistered(name)) Log::Error("Scenes::LoadAdditive: no scene named '" + std::string(name) + "'");
  return Enqueue(name, std::move(onLoaded), false);
}

SceneLoad SceneSystem::LoadSingle(std::string_view name, std::function<void()> onLoaded) {
  if (!IsRegistered(name)) Log::Error("Scenes::LoadSingle: no scene named '" + std::string(name) + "'");
  return Enqueue(name, std::move(onLoaded), true);
}

SceneLoad SceneSystem::Enqueue(std::string_view name, std::function<void()> onLoaded, bool single) {
  SceneLoad op;
  op.done_ = std::make_shared<bool>(false);
  // Due in the next frame: between frames, the clock already counts the frame about to run.
  const int64_t now = world_.clock().frameCount();
  pending_.push_back({std::string(name), std::move(onLoaded), op.done_, world_.inFrame() ? now + 1 : now, single});
  return op;
}

void SceneSystem::CallNextFrame(std::function<void()> action) {
  // Same rule as in Enqueue: asked for inside frame 10 it is due in 11; between frames, with the
  // count at 10, it is due in 10.
  const int64_t now = world_.clock().frameCount();
  if (action) nextFrame_.emplace_back(world_.inFrame() ? now + 1 : now, std::move(action));
}

void SceneSystem::OnUpdate() {
  const int64_t frame = world_.clock().frameCount();
  if (!nextFrame_.empty()) {
    std::vector<std::pair<int64_t, std::function<void()>>> due, later;
    for (auto& e : nextFrame_) (e.first <= frame ? due : later).push_back(std::move(e));
    // nextFrame_ is settled before any callback runs, because a callback may add to it.
    nextFrame_ = std::move(later);
    for (auto& e : due) e.second();
  }
  if (pending_.empty()) return;
  std::vector<Pending> due, later;
  for (Pending& p : pending_) (p.dueFrame <= frame ? due : later).push_back(std::move(p));
  pending_ = std::move(later);  // loads asked for by the callbacks below wait for the next frame
  for (Pending& p : due) {
    if (p.single) {
      // The names are copied first because Unload erases from loaded_.
      std::vector<std::string> scenes;
      for (const auto& [scene, root] : loaded_) scenes.push_back(scene);
      for (const std::string& scene : scenes) Unload(scene);
    }
    // Checked here and not when queued: of two loads of one scene due in the same frame, the first
    // builds it and the second only warns, yet both complete.
    if (IsLoaded(p.name))
      Log::Warning("Scenes::LoadAdditive: '" + p.name + "' is loaded already; it is not built again");
    else if (IsRegistered(p.name))
      Build(p.name);
    *p.done = true;
    // The handle already reads as done when the callback runs.
    if (p.onLoaded) p.onLoaded();
  }
}

void SceneSystem::Unload(std::string_view name) {
  auto it = loaded_.find(name);
  if (it == loaded_.end()) {
    Log::Warning("Scenes::Unload: '" + std::string(name) + "' is not loaded");
    return;
  }
  // Erased before the objects go, so code run by their destruction sees the scene as not loaded.
  loaded_.erase(it);
  // Collected first, so that destroying objects cannot disturb the walk over the world's roots.
  std::vector<GameObject*> doomed;
  for (GameObject* r : world_.roots())
    if (r->sceneName() == name && !world_.IsPersistent(*r)) doomed.push_back(r);
  for (GameObject* r : doomed) world_.Destroy(*r);
}

// Only the pointer is cleared. The name stays loaded, so LoadAdditiveNow returns nullptr instead
// of rebuilding until the scene is unloaded.
void SceneSystem::OnObjectDestroyed(GameObject& obj) {
  for (auto& [name, root] : loaded_)
    if (root == &obj) root = nullptr;
}

}  // namespace engine
