#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

/// A facility driven by the world's frame loop (routines, tweens, physics, input, drawing...).
/// Each hook runs at one point of World::Step; see there for the order.
class System {
 public:
  virtual ~System() = default;
  virtual void OnBeginFrame() {}       ///< before the fixed steps: input is read here
  virtual void OnFixedStep() {}        ///< after the components' FixedUpdate: the physics step
  virtual void OnAfterFixedStep() {}   ///< after the physics step and its contact events
  virtual void OnUpdate() {}           ///< after the components' Update: routines, tweens
  virtual void OnLateUpdate() {}       ///< after the components' LateUpdate
  virtual void OnRender() {}           ///< drawing
  virtual void OnEndOfFrame() {}       ///< after drawing
  /// An object stopped being active in the hierarchy (called for each object of the subtree).
  virtual void OnObjectDeactivated(GameObject&) {}
  /// An object is being destroyed (called for each object of the subtree).
  virtual void OnObjectDestroyed(GameObject&) {}
  /// A component is being destroyed, alone or with its object (before its OnDestroy handler).
  virtual void OnComponentDestroyed(Component&) {}
};

/// The two moments at which run-at-load hooks run when the first scene is loaded.
enum class LoadMoment {
  BeforeSceneLoad,  ///< before any creation handler of the first scene
  AfterSceneLoad,   ///< after the first scene's creation handlers, before its start handlers
};

/// Published on the default message broker whenever the application is paused or resumed.
struct ApplicationPauseChanged {
  bool paused = false;
};

/// Owns every game object, runs the frame loop and hosts the systems. One world is current at a time
/// (the last one constructed); the static lookups (Time, Find) read it.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  uint32_t id() const { return id_; }

  /// Creates an active object, at the root or under `parent` (local pose zero).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Destroys an object with its subtree: OnDisable, OnDestroy, handles go stale at once; the memory
  /// is released at the end of the frame.
  void Destroy(GameObject& obj);
  /// The first object active in the hierarchy with exactly this name (roots in order, depth first);
  /// nullptr when none. A "root/child/grandchild" path is also accepted.
  GameObject* Find(std::string_view name) const;
  /// Every root object, in creation order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  /// Changes whenever the hierarchy or what is in it may have changed: an object created, destroyed,
  /// activated, deactivated, reparented or moved among its siblings, a component added, removed,
  /// enabled or disabled. The drawing system walks the hierarchy again only when it changed.
  uint64_t structureVersion() const { return structureVersion_; }
  void TouchStructure() { ++structureVersion_; }
  int RootIndex(const GameObject& obj) const;

  /// Handle support: the object in a slot, if the generation still matches.
  GameObject* Resolve(uint32_t slot, uint32_t gen) const;
  uint32_t GenerationOf(const GameObject& obj) const { return slots_[obj.slot()].gen; }
  /// Makes every existing handle to the object stale (the pool does this on each spawn).
  void Renew(GameObject& obj) { ++slots_[obj.slot()].gen; }

  /// Marks a root object (and so its subtree) as surviving scene unloads.
  void DontDestroyOnLoad(GameObject& obj);
  bool IsPersistent(const GameObject& obj) const;

  /// While a build scope is open, creation handlers (Awake, OnEnable) of new components wait; they run
  /// in creation order when the outermost scope closes, as when a scene or a template is instantiated.
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
   private:
    World& w_;
  };

  /// Runs one frame of `realDelta` seconds:
  /// 1. clock; pending Start handlers; systems' OnBeginFrame (input)
  /// 2. each due fixed step (0.02 s of scaled time): FixedUpdate, OnFixedStep (physics), OnAfterFixedStep
  /// 3. pending Start handlers; Update; systems' OnUpdate (routines, tweens)
  /// 4. LateUpdate; OnLateUpdate; OnRender; OnEndOfFrame; release of destroyed objects
  void Step(double realDelta);
  /// Steps frames of `frame` seconds until `seconds` have passed.
  void Advance(double seconds, double frame = 1.0 / 60.0);
  /// Whether a frame is running (inside Step). Between frames, the clock's frameCount already names
  /// the frame about to run; inside one it names the running frame.
  bool inFrame() const { return inFrame_; }

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  /// Adds a system; systems run in ascending `order` (equal orders: in the order added).
  template <class T, class... Args>
  T& AddSystem(int order, Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    InsertSystem(std::move(s), order, typeid(T));
    return ref;
  }
  template <class T> T* GetSystem() const {
    for (auto& e : systems_)
      if (e.type == typeid(T)) return static_cast<T*>(e.system.get());
    for (auto& e : pendingSystems_)
      if (e.type == typeid(T)) return static_cast<T*>(e.system.get());
    return nullptr;
  }

  /// Run-at-load hooks: registered by the program, run once each by RunLoadHooks.
  void AddLoadHook(LoadMoment moment, std::function<void()> hook);
  void RunLoadHooks(LoadMoment moment);

  /// Tells every component (OnApplicationPause) and then publishes ApplicationPauseChanged on the
  /// default message broker, for code that is not a component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  /// Asks the program to end after the running frame with `exitCode`; the frame loop (windowed or
  /// scripted) reads it. The first request's code is kept.
  void RequestQuit(int exitCode = 0) {
    if (!quitRequested_) quitExitCode_ = exitCode;
    quitRequested_ = true;
  }
  bool quitRequested() const { return quitRequested_; }
  int quitExitCode() const { return quitExitCode_; }

  /// Number of live objects (for tests and diagnostics).
  size_t objectCount() const { return liveObjects_; }

  // Internal: called by GameObject and Transform.
  void RefreshActivity(GameObject& obj);
  void OnParentChanged(GameObject& obj, bool wasActive);
  void AttachComponent(GameObject& obj, Component& c);
  void DestroyComponent(Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);

 private:
  struct Slot {
    std::unique_ptr<GameObject> obj;
    uint32_t gen = 1;
  };
  struct SystemEntry {
    std::unique_ptr<System> system;
    int order;
    std::type_index type;
  };
  void InsertSystem(std::unique_ptr<System> s, int order, std::type_index type);
  void RunPendingStarts();
  void QueueStart(Component& c);
  void DestroyRecursive(GameObject& obj, std::vector<GameObject*>& out);
  void ReleaseDestroyed();
  GameObject* FindIn(GameObject& obj, std::string_view name) const;
  // Systems added while the list is being walked join it once the outermost walk ends, so a hook
  // that adds a system neither shifts the walk nor runs the new one twice.
  template <class F> void ForEachSystem(F f) {
    ++systemWalkDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i].system);
    if (--systemWalkDepth_ == 0 && !pendingSystems_.empty()) MergePendingSystems();
  }
  void MergePendingSystems();
  // Notifications (deactivation, destruction) reach the systems waiting to join as well, so none of
  // them keeps a reference to something that is going away.
  template <class F> void NotifySystems(F f) {
    ForEachSystem(f);
    for (size_t i = 0; i < pendingSystems_.size(); ++i) f(*pendingSystems_[i].system);
  }
  template <class F> void ForEachLiveComponent(F f);

  uint32_t id_;
  bool quitRequested_ = false;
  int quitExitCode_ = 0;
  Clock clock_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> releaseSlots_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // creation order; nullptr where removed
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingBuild_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<SystemEntry> systems_;
  std::vector<SystemEntry> pendingSystems_;
  int systemWalkDepth_ = 0;
  std::vector<std::pair<LoadMoment, std::function<void()>>> loadHooks_;
  std::vector<uint32_t> persistentSlots_;
  int buildDepth_ = 0;
  size_t liveObjects_ = 0;
  bool componentsDirty_ = false;
  bool tearingDown_ = false;
  uint64_t structureVersion_ = 0;
  bool inFrame_ = false;
};

/// Finds an active object by exact name in the current world.
inline GameObject* Find(std::string_view name) { return World::Current()->Find(name); }

template <class T>
Ref<T>::Ref(T* c) {
  if (!c) return;
  object_ = ObjectRef(&c->gameObject());
  ptr_ = c;
  serial_ = c->serial();
}

template <class T>
T* Ref<T>::get() const {
  if (!ptr_) return nullptr;  // an empty handle: no lookup at all
  GameObject* obj = object_.get();
  if (!obj) return nullptr;
  for (auto& c : obj->components())
    if (c.get() == static_cast<const Component*>(ptr_)) return c->serial() == serial_ && !c->isDestroyed() ? ptr_ : nullptr;
  return nullptr;
}

}  // namespace engine
