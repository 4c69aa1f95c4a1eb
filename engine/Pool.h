#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class GameObject;
class PoolSystem;
class Transform;
class World;

/// A named pool of reusable objects built from registered templates. Spawn hands out an instance
/// (a despawned one when there is one, else a newly built one); Despawn takes it back: it is
/// deactivated and left under its current parent, its components keep their field values for the
/// next spawn. Instances are named after their template, "(Clone)" and a running number of at least
/// three digits per template ("Green_Bubble(Clone)001"), so names are unique.
class Pool {
 public:
  /// Builds one instance's object tree and returns its root, created at the world's root. It runs
  /// inside a World::BuildScope, so creation handlers run once the tree is placed.
  using Factory = std::function<GameObject&(World&)>;

  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  const std::string& name() const { return name_; }
  /// The pool's own object: named as the pool, kept across scene unloads; the parent of instances
  /// spawned without one, and usable as a parent for returned objects.
  GameObject& root();

  /// Registers (or replaces) the template `name`.
  void RegisterTemplate(std::string name, Factory factory);
  bool HasTemplate(std::string_view name) const;

  /// Hands out an instance of `name` under `parent` (the pool's object when null), active, with a new
  /// generation (handles taken before go stale), at its template's local position and rotation (its
  /// scale is left as it is). An unknown template is an error: nullptr.
  GameObject* Spawn(std::string_view name, Transform* parent = nullptr);
  /// The same at a world position, with its template's local rotation.
  GameObject* Spawn(std::string_view name, Vec3 position, Transform* parent = nullptr);
  /// The same at a world position and rotation.
  GameObject* Spawn(std::string_view name, Vec3 position, Quat rotation, Transform* parent = nullptr);

  /// Takes an instance back: deactivated, left under its parent. An object that is not spawned from
  /// this pool (or was despawned already) is left alone with a warning.
  void Despawn(GameObject& obj);
  /// Takes it back after `delay` seconds of game time, if it is still out in the same spawn then.
  void Despawn(GameObject& obj, float delay);
  /// Handed out by this pool and not yet taken back (whether active or not).
  bool IsSpawned(const GameObject& obj) const;

  /// Builds instances of `name` until `count` of them wait despawned (inactive, under the pool's
  /// object; their creation handlers run at their first spawn).
  void Preload(std::string_view name, int count);

  /// Instances of a template now handed out, and now waiting in the pool.
  int SpawnedCount(std::string_view name) const;
  int DespawnedCount(std::string_view name) const;

 private:
  friend class PoolSystem;
  struct Template {
    Factory factory;
    std::deque<GameObject*> idle;  // despawned instances, oldest first
    int spawned = 0;
    bool poseKnown = false;
    Vec3 localPosition{};
    Vec3 localEuler{};
  };
  Pool(PoolSystem* system, World* world, std::string name);
  GameObject* SpawnImpl(std::string_view name, const Vec3* position, const Quat* rotation, Transform* parent);
  GameObject* Build(Template& t, std::string_view name, Transform& parent);
  Template* Find(std::string_view name);
  const Template* Find(std::string_view name) const;

  PoolSystem* system_;
  World* world_;
  std::string name_;
  GameObject* root_ = nullptr;
  std::map<std::string, Template, std::less<>> templates_;
};

/// The named pools of the current world (its PoolSystem is added on first use). There must be a
/// current world: without one Get logs an error and aborts.
struct Pools {
  /// The pool `name` ("PoolManager", "PoolManagerForEvent", ...), made on first use.
  static Pool& Get(std::string_view name);
};

}  // namespace engine
