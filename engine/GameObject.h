#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

/// Whether a named message must find a receiver (otherwise an error is logged).
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// A named object of the world: an own active flag, a transform with parent and children, and
/// components. Created and destroyed only through its World.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Changes the own active flag; enable/disable handlers run for every object of the subtree whose
  /// activity in the hierarchy changes.
  void SetActive(bool active);

  /// Renewed each time the pool hands the object out; handles taken before then go stale.
  uint32_t generation() const;
  uint32_t slot() const { return slot_; }
  bool isDestroyed() const { return destroyed_; }

  /// The scene this object (through its root) was built in; "" for none.
  const std::string& sceneName() const { return sceneName_; }
  void SetSceneName(std::string s) { sceneName_ = std::move(s); }
  /// A free label a game may use.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }

  /// Adds a component built from the arguments. Its Awake/OnEnable run now when the object is active
  /// (deferred inside a World::BuildScope).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  /// Destroys one component (OnDisable, OnDestroy) and removes it at the end of the frame.
  void RemoveComponent(Component& c);

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth-first over this object and its descendants; inactive ones only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object, then its ancestors.
  template <class T> T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// How many of its components draw on screen.
  int rendererCount() const { return renderers_; }

  /// Sends a named message to this object's components (the object must be active in the hierarchy).
  /// Returns whether any component received it; with RequireReceiver an unreceived message is an error.
  bool SendMessage(const std::string& name, const std::any& arg = {},
                   SendMessageOptions opt = SendMessageOptions::RequireReceiver);
  /// The same for this object and every active descendant.
  bool BroadcastMessage(const std::string& name, const std::any& arg = {},
                        SendMessageOptions opt = SendMessageOptions::RequireReceiver);

 private:
  friend class World;
  friend class Transform;
  friend class ObjectRef;
  GameObject(World& world, std::string name, uint32_t slot);
  void Attach(std::unique_ptr<Component> c);
  bool DeliverRecursive(const std::string& name, const std::any& arg);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().template CollectInChildren<T>(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string sceneName_;
  std::string tag_;
  uint32_t slot_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int renderers_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

}  // namespace engine
