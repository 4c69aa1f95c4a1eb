#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Routine.h"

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
  /// Draws on screen (a Renderer2D): the drawing system's walk asks this instead of casting.
  bool drawsOnScreen() const { return drawsOnScreen_; }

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

  // ---- Timed routines (engine/Routine.h; implemented in engine/Routine.cpp) ----
 public:
  /// Starts a routine owned by this component: its first step runs now, up to its first co_await,
  /// and the rest from the frame loop. Refused (an error is logged, the handle is empty and nothing
  /// runs) when the object is not active in the hierarchy or the component is destroyed. A disabled
  /// component may start routines.
  RoutineHandle StartRoutine(Routine routine);
  /// The same, recorded under `name` so that StopRoutine(name) can stop it.
  RoutineHandle StartRoutine(std::string_view name, Routine routine);
  /// Starts the routine registered under `name` (RegisterRoutine), handing it `arg`, recorded under
  /// that name. An unknown name is an error.
  RoutineHandle StartRoutine(std::string_view name, std::any arg = {});
  /// Stops every routine of this component started under `name`.
  void StopRoutine(std::string_view name);
  /// Stops one routine of this component.
  void StopRoutine(const RoutineHandle& handle);
  /// Stops every routine of this component.
  void StopAllRoutines();

 protected:
  /// Set by the renderers' base.
  void MarkDrawsOnScreen() { drawsOnScreen_ = true; }
  /// Registers a routine factory so that the routine can be started by name with an argument.
  void RegisterRoutine(std::string name, std::function<Routine(const std::any&)> factory);
  void RegisterRoutine(std::string name, std::function<Routine()> factory);

 private:
  std::map<std::string, std::function<Routine(const std::any&)>, std::less<>> routineFactories_;
  // ---- end of timed routines ----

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
  bool drawsOnScreen_ = false;
  bool inBuild_ = false;  // created inside an open World::BuildScope
  std::map<std::string, std::function<void(const std::any&)>, std::less<>> messages_;
};

}  // namespace engine
