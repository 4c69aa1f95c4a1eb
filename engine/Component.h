#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

/// Base of every behaviour attached to a game object. The hooks are called by the world:
/// - Awake: once, when the object is first active in the hierarchy (at creation for an active object;
///   for an inactive one at its first activation; inside a World::BuildScope, when the scope closes);
/// - OnEnable / OnDisable: whenever the component becomes active-and-enabled or stops being so;
/// - Start: once, before the first Update after the first OnEnable;
/// - Update, LateUpdate every frame; FixedUpdate every fixed step, while active-and-enabled;
/// - OnDestroy: when the component or its object is destroyed (only if it was awakened);
/// - application pause, focus and quit; contact hooks from the physics.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// The component is enabled and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// A process-wide serial number, never reused.
  uint64_t serial() const { return serial_; }
  /// Destroyed (by RemoveComponent or with its object); released at the end of the frame.
  bool isDestroyed() const { return destroyed_; }

  /// Runs a named message's handlers registered on this component; false when none is registered.
  bool ReceiveMessage(const std::string& name, const std::any& arg);

 protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 public:
  // Contact hooks, called after the physics step with the other collider.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}

 protected:
  /// Registers a handler for a named message (GameObject::SendMessage). Several names may be registered.
  void OnMessage(std::string name, std::function<void()> handler);
  void OnMessage(std::string name, std::function<void(const std::any&)> handler);

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  uint64_t serial_;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool inBuild_ = false;  // created inside an open World::BuildScope
  std::map<std::string, std::function<void(const std::any&)>, std::less<>> messages_;
};

}  // namespace engine
