/*
 * Moves reusable objects between spawned and idle. The Spawn overloads meet in SpawnImpl, which
 * takes an idle instance or has Build run the template's factory, then poses, renews and activates
 * it; Despawn deactivates it and queues it again. The books are split: a Template holds its idle
 * queue and spawned count, while the PoolSystem holds the per-object Instance records and the
 * pending delayed despawns, so both sides have to change together.
 */
#include "engine/Pool.h"

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PoolSystem.h"
#include "engine/World.h"

namespace engine {

Pool::Pool(PoolSystem* system, World* world, std::string name)
    : system_(system), world_(world), name_(std::move(name)) {}

GameObject& Pool::root() {
  // Made lazily, and made again after the object is destroyed, because
  // PoolSystem::OnObjectDestroyed sets root_ back to null.
  if (!root_) {
    root_ = &world_->CreateObject(name_);
    world_->DontDestroyOnLoad(*root_);
  }
  return *root_;
}

void Pool::RegisterTemplate(std::string name, Factory factory) {
  if (!factory) {
    Log::Error("Pool " + name_ + ": template '" + name + "' has no factory");
    return;
  }
  // Only the factory is assigned: an entry that already exists keeps its idle instances, spawned
  // count and recorded pose.
  templates_[std::move(name)].factory = std::move(factory);
}

bool Pool::HasTemplate(std::string_view name) const { return Find(name) != nullptr; }

Pool::Template* Pool::Find(std::string_view name) {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

const Pool::Template* Pool::Find(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

GameObject* Pool::Spawn(std::string_view name, Transform* parent) { return SpawnImpl(name, nullptr, nullptr, parent); }

GameObject* Pool::Spawn(std::string_view name, Vec3 position, Transform* parent) {
  return SpawnImpl(name, &position, nullptr, parent);
}

GameObject* Pool::Spawn(std::string_view name, Vec3 position, Quat rotation, Transform* parent) {
  return SpawnImpl(name, &position, &rotation, parent);
}

GameObject* Pool::Build(Template& t, std::string_view name, Transform& parent) {
  // The caller holds a BuildScope open, so nothing of the new tree has run a handler yet.
  GameObject& obj = t.factory(*world_);
  // A factory that returns an object already in the books would give one object two owners, so it
  // is refused before its name or record is touched.
  if (obj.isDestroyed() || system_->InstanceOf(obj)) {
    Log::Error("Pool " + name_ + ": template '" + std::string(name) + "' did not build a new object");
    return nullptr;
  }
  obj.SetName(system_->CloneName(name));
  obj.transform().SetParent(&parent, false);
  // The first instance built sets the pose for the whole template. Reused instances are put back
  // to it, whatever they did during their last spawn.
  if (!t.poseKnown) {
    t.poseKnown = true;
    t.localPosition = obj.transform().localPosition();
    t.localEuler = obj.transform().localEulerAngles();
  }
  PoolSystem::Instance& inst = system_->instances_[&obj];
  inst.pool = this;
  inst.templateName = std::string(name);
  return &obj;
}

GameObject* Pool::SpawnImpl(std::string_view name, const Vec3* position, const Quat* rotation, Transform* parent) {
  Template* t = Find(name);
  if (!t) {
    Log::Error("Pool " + name_ + ": no template named '" + std::string(name) + "'");
    return nullptr;
  }
  if (parent && parent->gameObject().isDestroyed()) {
    Log::Warning("Pool " + name_ + ": the parent for '" + std::string(name) + "' is destroyed; spawned under the pool");
    parent = nullptr;
  }
  Transform& where = parent ? *parent : root().transform();
  World::BuildScope scope(*world_);  // a new instance's handlers run once it is placed and handed out
  GameObject* obj = nullptr;
  if (!t->idle.empty()) {
    // Taken from the front while Despawn adds at the back, so the instance idle longest goes out
    // first.
    obj = t->idle.front();
    t->idle.pop_front();
    obj->transform().SetParent(&where, false);
  } else {
    obj = Build(*t, name, where);
    if (!obj) return nullptr;
  }
  Transform& tr = obj->transform();
  if (rotation)
    tr.SetRotation(*rotation);
  else
    tr.SetLocalEulerAngles(t->localEuler);
  if (position)
    tr.SetPosition(*position);
  else
    tr.SetLocalPosition(t->localPosition);
  world_->Renew(*obj);
  PoolSystem::Instance* inst = system_->InstanceOf(*obj);
  inst->spawned = true;
  // A fresh number for each spawn ties a delayed despawn to the spawn it was asked for. If it was
  // requested in life 5 and the object is out again as life 6, OnUpdate sees the mismatch and
  // skips it.
  inst->life = system_->nextLife_++;
  ++t->spawned;
  // Activated last, so that handlers run by it find the pose, record and count complete and may
  // already call Despawn.
  obj->SetActive(true);
  return obj;
}

void Pool::Despawn(GameObject& obj) {
  PoolSystem::Instance* inst = system_->InstanceOf(obj);
  if (!inst || inst->pool != this) {
    Log::Warning("Pool " + name_ + ": '" + obj.name() + "' was not spawned from this pool");
    return;
  }
  if (!inst->spawned) {
    Log::Warning("Pool " + name_ + ": '" + obj.name() + "' is already back in the pool");
    return;
  }
  // Flag and count change before the deactivation: a handler that despawns the object again only
  // gets the warning, and one that destroys it does not lower the count twice. The object joins
  // the idle queue only afterwards, so it can't be handed out halfway through.
  inst->spawned = false;
  Template* t = Find(inst->templateName);
  if (t) --t->spawned;
  obj.SetActive(false);
  // Disable handlers may have destroyed it (which drops it from the books).
  inst = system_->InstanceOf(obj);
  if (inst && !inst->spawned && t) t->idle.push_back(&obj);
}

void Pool::Despawn(GameObject& obj, float delay) {
  if (delay <= 0) {
    Despawn(obj);
    return;
  }
  PoolSystem::Instance* inst = system_->InstanceOf(obj);
  if (!inst || inst->pool != this || !inst->spawned) {
    Log::Warning("Pool " + name_ + ": '" + obj.name() + "' is not spawned from this pool; not despawned later");
    return;
  }
  // Stores an absolute game time: at time 10 with a delay of 0.5 it falls due at 10.5.
  // PoolSystem::OnUpdate carries it out.
  system_->delayed_.push_back({&obj, inst->life, world_->clock().time() + delay});
}

bool Pool::IsSpawned(const GameObject& obj) const {
  const PoolSystem::Instance* inst = system_->InstanceOf(obj);
  return inst && inst->pool == this && inst->spawned;
}

void Pool::Preload(std::string_view name, int count) {
  Template* t = Find(name);
  if (!t) {
    Log::Error("Pool " + name_ + ": no template named '" + std::string(name) + "'");
    return;
  }
  World::BuildScope scope(*world_);  // inactive before the scope closes: they awake at their first spawn
  // Counts idle instances only, not those handed out: with 3 waiting and a count of 5 it builds 2.
  // A failed build ends the loop.
  while (static_cast<int>(t->idle.size()) < count) {
    GameObject* obj = Build(*t, name, root().transform());
    if (!obj) return;
    obj->SetActive(false);
    t->idle.push_back(obj);
  }
}

int Pool::SpawnedCount(std::string_view name) const {
  const Template* t = Find(name);
  return t ? t->spawned : 0;
}

int Pool::DespawnedCount(std::string_view name) const {
  const Template* t = Find(name);
  return t ? static_cast<int>(t->idle.size()) : 0;
}

Pool& Pools::Get(std::string_view name) {
  World* w = World::Current();
  if (!w) {
    Log::Error("Pools::Get(" + std::string(name) + "): there is no world");
    // A reference has to be returned, and without a world there is no pool to refer to.
    std::abort();
  }
  return PoolSystem::Of(*w).Get(name);
}

}  // namespace engine
