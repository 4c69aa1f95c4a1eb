/*
 * Runs the frame loop over game objects, their components and an ordered list of systems, and
 * manages how objects come and go. An attached component passes through Awake, OnEnable and a
 * queued Start before the per-frame passes reach it. Destruction has two phases: Destroy runs the
 * handlers and marks things dead, and ReleaseDestroyed frees the memory when Step ends. Slots with
 * generation counters let Resolve turn a handle into an object or nullptr. Handlers can call back
 * into the world, so flags are set before a handler runs and checked again after it.
 */
#include "engine/World.h"

#include <algorithm>
#include <atomic>

#include "engine/Log.h"
#include "engine/MessageBroker.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
std::atomic<uint32_t> gNextWorldId{1};
}  // namespace

World::World() : id_(gNextWorldId++) { gCurrent = this; }

World::~World() {
  // With this set, Destroy frees each subtree at once, since no further frame end will do it. The
  // systems are still alive during the loop, so they receive the destruction notices.
  tearingDown_ = true;
  while (!roots_.empty()) Destroy(*roots_.back());
  ReleaseDestroyed();
  systems_.clear();
  pendingSystems_.clear();
  // A world constructed later may have become current; it must stay so.
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  uint32_t slot;
  // A reused slot keeps the generation that Destroy raised, so handles to the previous occupant do
  // not match the new one.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].obj.reset(new GameObject(*this, std::move(name), slot));
  GameObject& obj = *slots_[slot].obj;
  ++liveObjects_;
  ++structureVersion_;
  // A destroyed parent is treated like none: the new object becomes a root instead of joining a
  // subtree about to be freed.
  if (parent && !parent->destroyed_) {
    obj.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&obj.transform_);
    obj.activeInHierarchy_ = parent->activeInHierarchy_;
    obj.sceneName_ = parent->sceneName_;
  } else {
    roots_.push_back(&obj);
  }
  return obj;
}

GameObject* World::Resolve(uint32_t slot, uint32_t gen) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  // The destroyed_ test covers the time between Destroy and the release, when the object still
  // occupies its slot.
  if (s.gen != gen || !s.obj || s.obj->destroyed_) return nullptr;
  return s.obj.get();
}

int World::RootIndex(const GameObject& obj) const {
  auto it = std::find(roots_.begin(), roots_.end(), &obj);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

GameObject* World::FindIn(GameObject& obj, std::string_view name) const {
  // An inactive object hides its whole subtree, so the search stops here without visiting the
  // children.
  if (!obj.activeInHierarchy_) return nullptr;
  if (obj.name_ == name) return &obj;
  for (Transform* c : obj.transform_.children_)
    if (GameObject* f = FindIn(c->gameObject(), name)) return f;
  return nullptr;
}

GameObject* World::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  // Only the first slash is split off here: "UI/Panel/Title" looks for roots named "UI" and hands
  // "Panel/Title" to Transform::Find. Several roots may share the name, so a miss under one moves
  // on to the next.
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    std::string_view rootName = name.substr(0, slash);
    for (GameObject* r : roots_) {
      if (r->name_ != rootName || !r->activeInHierarchy_) continue;
      if (Transform* t = r->transform_.Find(name.substr(slash + 1)))
        if (t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
  }
  for (GameObject* r : roots_)
    if (GameObject* f = FindIn(*r, name)) return f;
  return nullptr;
}

void World::DontDestroyOnLoad(GameObject& obj) {
  // Persistence is recorded for the root's slot, so marking a child keeps its whole tree.
  GameObject& root = obj.transform_.root()->gameObject();
  if (!IsPersistent(root)) persistentSlots_.push_back(root.slot_);
  root.sceneName_ = "DontDestroyOnLoad";
}

bool World::IsPersistent(const GameObject& obj) const {
  const GameObject& root = const_cast<GameObject&>(obj).transform_.root()->gameObject();
  return std::find(persistentSlots_.begin(), persistentSlots_.end(), root.slot_) != persistentSlots_.end();
}

// ---- lifecycle ----

void World::AttachComponent(GameObject& obj, Component& c) {
  components_.push_back(&c);
  // A component added to a destroyed object is marked destroyed as well, so none of its lifecycle
  // handlers run.
  if (obj.destroyed_) {
    c.destroyed_ = true;
    return;
  }
  if (buildDepth_ > 0) {
    c.inBuild_ = true;
    pendingBuild_.push_back(&c);
    return;
  }
  if (obj.activeInHierarchy_) ActivateComponent(c);
}

void World::QueueStart(Component& c) {
  // Start runs once in a component's life, and startQueued_ keeps it from being queued twice when
  // it is disabled and enabled again before the queue is drained.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.push_back(&c);
}

void World::ActivateComponent(Component& c) {
  if (c.destroyed_ || !c.object_->activeInHierarchy_) return;
  if (c.inBuild_) return;
  // Awake runs once, even for a disabled component, provided its object is active. It may destroy
  // or disable the component or switch the object off, so the next condition tests everything
  // again.
  if (!c.awakened_) {
    c.awakened_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.destroyed_ && !c.enabledCalled_ && c.object_->activeInHierarchy_) {
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.destroyed_) QueueStart(c);
  }
}

void World::DeactivateComponent(Component& c) {
  if (!c.enabledCalled_) return;
  // Cleared before the call, so a handler that leads back here does not get a second OnDisable.
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::RefreshActivity(GameObject& obj) {
  ++structureVersion_;
  Transform* parent = obj.transform_.parent_;
  bool now = obj.activeSelf_ && !obj.destroyed_ && (!parent || parent->gameObject().activeInHierarchy_);
  // The children's state depends on this object's, so when it is unchanged the whole subtree can
  // be skipped.
  if (now == obj.activeInHierarchy_) return;
  obj.activeInHierarchy_ = now;
  if (now) {
    // Walked by index with the size read each time, because a handler may add components to this
    // object.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
      if (!obj.activeInHierarchy_) return;  // a handler switched it off again
      ActivateComponent(*obj.components_[i]);
    }
  } else {
    for (size_t i = 0; i < obj.components_.size(); ++i) DeactivateComponent(*obj.components_[i]);
    NotifySystems([&](System& s) { s.OnObjectDeactivated(obj); });
  }
  for (Transform* child : obj.transform_.children()) {
    if (child->parent_ != &obj.transform_) continue;  // moved away by a handler
    RefreshActivity(child->gameObject());
  }
}

void World::OnParentChanged(GameObject& obj, bool /*wasActive*/) {
  ++structureVersion_;
  // Keeps roots_ in step with the parent link: an object with a parent must not be listed, and one
  // without must be listed once. A newly detached object goes to the end.
  auto it = std::find(roots_.begin(), roots_.end(), &obj);
  if (obj.transform_.parent_) {
    if (it != roots_.end()) roots_.erase(it);
  } else if (it == roots_.end()) {
    roots_.push_back(&obj);
  }
  RefreshActivity(obj);
}

World::BuildScope::BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }

World::BuildScope::~BuildScope() {
  if (--w_.buildDepth_ > 0) return;
  // Creation handlers in creation order; handlers that build further objects append to the list.
  for (size_t i = 0; i < w_.pendingBuild_.size(); ++i) {
    Component* c = w_.pendingBuild_[i];
 // Cleared before the handler runs: a handler that opens and closes its own scope walks this same
 // list from the start, and must skip the entries already taken. That inner walk handles the rest
 // and empties the list, which also ends this loop.
 w_.pendingBuild_[i] = nullptr;
    if (c) c->inBuild_ = false;
    if (c && !c->destroyed_ && c->object_->activeInHierarchy_) w_.ActivateComponent(*c);
  }
  w_.pendingBuild_.clear();
}

void World::RunPendingStarts() {
  // Start handlers may create components whose Start is queued in turn; the loop repeats until
  // none are left, so those start in the same call.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      c->startQueued_ = false;
      if (c->destroyed_ || c->started_) continue;
      if (!c->enabledCalled_) continue;  // queued again on its next OnEnable
      c->started_ = true;
      c->Start();
    }
  }
}

template <class F>
void World::ForEachLiveComponent(F f) {
  // The count is fixed up front, so components attached during the pass are left for a later one.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->enabledCalled_ && !c->destroyed_) f(*c);
  }
}

// ---- destruction ----

void World::DestroyRecursive(GameObject& obj, std::vector<GameObject*>& out) {
  out.push_back(&obj);
  for (Transform* c : obj.transform_.children_) DestroyRecursive(c->gameObject(), out);
}

void World::Destroy(GameObject& obj) {
  ++structureVersion_;
  if (obj.destroyed_) return;
  // Collected before any handler runs, parents ahead of their children, so the list still covers
  // objects that a handler moves elsewhere.
  std::vector<GameObject*> subtree;
  DestroyRecursive(obj, subtree);
  // Disable first (as a deactivation), then the destroy handlers.
  obj.activeSelf_ = false;
  RefreshActivity(obj);
  for (GameObject* o : subtree) {
    // An OnDisable or OnDestroy handler may already have destroyed this object through a nested
    // call.
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    NotifySystems([&](System& s) { s.OnObjectDestroyed(*o); });
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      DeactivateComponent(c);
      if (c.destroyed_) continue;
      NotifySystems([&](System& s) { s.OnComponentDestroyed(c); });
      c.destroyed_ = true;
      if (c.awakened_) c.OnDestroy();
    }
    // Raised now so that the slot can later be reused without old handles matching.
    ++slots_[o->slot_].gen;
    std::erase(persistentSlots_, o->slot_);
  }
  obj.transform_.Detach();
  std::erase(roots_, &obj);
  // Only the top of the subtree is queued; ReleaseDestroyed finds the descendants through the
  // child lists.
  releaseSlots_.push_back(obj.slot_);
  componentsDirty_ = true;
  if (tearingDown_) ReleaseDestroyed();
}

void World::DestroyComponent(Component& c) {
  ++structureVersion_;
  if (c.destroyed_) return;
  DeactivateComponent(c);
  // OnDisable may itself have destroyed the component; without this test OnDestroy would run
  // twice.
  if (c.destroyed_) return;
  NotifySystems([&](System& s) { s.OnComponentDestroyed(c); });
  c.destroyed_ = true;
  if (c.awakened_) c.OnDestroy();
  componentsDirty_ = true;
}

void World::ReleaseDestroyed() {
  if (!componentsDirty_) return;
  componentsDirty_ = false;
  ++structureVersion_;
  // The raw pointers must leave these lists first, while the components they point to still exist
  // to be tested.
  std::erase_if(components_, [](Component* c) { return c->destroyed_; });
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
  // Components removed from live objects.
  for (auto& s : slots_) {
    if (!s.obj || s.obj->destroyed_) continue;
    auto& comps = s.obj->components_;
    std::erase_if(comps, [&s](const std::unique_ptr<Component>& c) {
      if (c->destroyed_ && c->drawsOnScreen()) --s.obj->renderers_;
      return c->destroyed_;
    });
  }
  // Whole destroyed subtrees: each root of a destroyed subtree owns its descendants' slots.
  std::vector<uint32_t> release;
  release.swap(releaseSlots_);
  for (uint32_t root : release) {
    std::vector<GameObject*> subtree;
    // A slot can be queued twice when an OnDisable handler destroys the object whose destruction
    // is already under way; the second entry finds it empty.
    if (!slots_[root].obj) continue;
    DestroyRecursive(*slots_[root].obj, subtree);
    // All child lists are emptied before the first object is freed, so none is left pointing to
    // freed memory.
    for (GameObject* o : subtree) o->transform_.children_.clear();
    for (GameObject* o : subtree) {
      uint32_t slot = o->slot_;
      slots_[slot].obj.reset();
      freeSlots_.push_back(slot);
      --liveObjects_;
    }
  }
}

// ---- loop ----

void World::InsertSystem(std::unique_ptr<System> s, int order, std::type_index type) {
  if (systemWalkDepth_ > 0) {
    pendingSystems_.push_back(SystemEntry{std::move(s), order, type});
    return;
  }
  // Inserting before the first larger order keeps equal orders in the order added: with 100, 400
  // and 500 present, another 400 lands just before 500.
  auto it = std::find_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.order > order; });
  systems_.insert(it, SystemEntry{std::move(s), order, type});
}

void World::MergePendingSystems() {
  std::vector<SystemEntry> pending;
  pending.swap(pendingSystems_);
  for (auto& e : pending) InsertSystem(std::move(e.system), e.order, e.type);
}

void World::Step(double realDelta) {
  inFrame_ = true;
  clock_.BeginFrame(realDelta);
  // Starting here lets new components take part in this frame's fixed steps. The second call below
  // picks up those created since, in time for Update; one created during Update waits for the next
  // frame.
  RunPendingStarts();
  ForEachSystem([](System& s) { s.OnBeginFrame(); });
  while (clock_.TakeFixedStep()) {
    ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
    ForEachSystem([](System& s) { s.OnFixedStep(); });
    ForEachSystem([](System& s) { s.OnAfterFixedStep(); });
    clock_.EndFixedStep();
  }
  RunPendingStarts();
  ForEachLiveComponent([](Component& c) { c.Update(); });
  ForEachSystem([](System& s) { s.OnUpdate(); });
  ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
  ForEachSystem([](System& s) { s.OnLateUpdate(); });
  ForEachSystem([](System& s) { s.OnRender(); });
  ForEachSystem([](System& s) { s.OnEndOfFrame(); });
  ReleaseDestroyed();
  clock_.EndFrame();
  inFrame_ = false;
}

void World::Advance(double seconds, double frame) {
  if (frame <= 0) frame = 1.0 / 60.0;
  // Count whole frames so that repeated additions do not drift.
  long frames = static_cast<long>(seconds / frame + 0.5);
  for (long i = 0; i < frames; ++i) Step(frame);
}

void World::AddLoadHook(LoadMoment moment, std::function<void()> hook) {
  loadHooks_.emplace_back(moment, std::move(hook));
}

void World::RunLoadHooks(LoadMoment moment) {
  // The hooks are moved out before any runs, so a hook may register others without disturbing the
  // walk; one added for the same moment waits for another call.
  std::vector<std::function<void()>> run;
  for (auto it = loadHooks_.begin(); it != loadHooks_.end();) {
    if (it->first == moment) {
      run.push_back(std::move(it->second));
      it = loadHooks_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& h : run) h();
}

void World::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->enabledCalled_ && !components_[i]->destroyed_) components_[i]->OnApplicationPause(paused);
  MessageBroker::Default().Publish(ApplicationPauseChanged{paused});
}
void World::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->enabledCalled_ && !components_[i]->destroyed_) components_[i]->OnApplicationFocus(focused);
}
void World::SendApplicationQuit() {
  // Quitting is announced to disabled components too, as long as they have had Awake; pause and
  // focus reach only enabled ones.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->awakened_ && !components_[i]->destroyed_) components_[i]->OnApplicationQuit();
}

}  // namespace engine
