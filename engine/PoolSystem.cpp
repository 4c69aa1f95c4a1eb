/*
 * Owns a world's named pools and the records they share: which pool and template an object came
 * from, its current life, and the despawns still waiting for their time. OnUpdate hands due
 * despawns back to the owning pool, and OnObjectDestroyed removes a destroyed object from the
 * books so that no pool hands it out again.
 */
#include "engine/PoolSystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/GameObject.h"

namespace engine {
namespace {
constexpr double kDueTolerance = 1e-5;  // a frame this close to a delayed despawn's time reaches it
}

PoolSystem::PoolSystem(World& world) : world_(world) {}
PoolSystem::~PoolSystem() = default;

PoolSystem& PoolSystem::Of(World& world) {
  if (auto* s = world.GetSystem<PoolSystem>()) return *s;
  return world.AddSystem<PoolSystem>(kOrder, world);
}

Pool& PoolSystem::Get(std::string_view name) {
  auto it = pools_.find(name);
  if (it == pools_.end()) {
    // Pool's constructor is private and open to this class as a friend, which std::make_unique is
    // not.
    std::unique_ptr<Pool> pool(new Pool(this, &world_, std::string(name)));
    it = pools_.emplace(std::string(name), std::move(pool)).first;
    it->second->root();
  }
  return *it->second;
}

std::string PoolSystem::CloneName(std::string_view templateName) {
  auto it = cloneCounters_.find(templateName);
  if (it == cloneCounters_.end()) it = cloneCounters_.emplace(std::string(templateName), 0).first;
  char number[16];
  // Counters belong to the system, so two pools with a template of the same name share one
  // sequence. The width is a minimum: 1 gives "001", 1000 gives "1000".
  std::snprintf(number, sizeof number, "%03d", ++it->second);
  return std::string(templateName) + "(Clone)" + number;
}

PoolSystem::Instance* PoolSystem::InstanceOf(const GameObject& obj) {
  auto it = instances_.find(&obj);
  return it == instances_.end() ? nullptr : &it->second;
}

const PoolSystem::Instance* PoolSystem::InstanceOf(const GameObject& obj) const {
  auto it = instances_.find(&obj);
  return it == instances_.end() ? nullptr : &it->second;
}

void PoolSystem::OnUpdate() {
  int64_t frame = world_.clock().frameCount();
  // Goes through the list at most once per frame number.
  if (frame == lastFrame_ || delayed_.empty()) return;
  lastFrame_ = frame;
  double now = world_.clock().time();
  std::vector<DelayedDespawn> due;
  auto keep = std::stable_partition(delayed_.begin(), delayed_.end(),
                                    [&](const DelayedDespawn& d) { return now + kDueTolerance < d.due; });
  // Due entries leave delayed_ before any Despawn runs, since handlers may request further delayed
  // despawns and change that list. The stable partition keeps them in request order.
  due.assign(keep, delayed_.end());
  delayed_.erase(keep, delayed_.end());
  for (const DelayedDespawn& d : due) {
    // Looked up by address only: the object may be gone, or out again in a later spawn.
    auto it = instances_.find(d.obj);
    if (it == instances_.end() || it->second.life != d.life || !it->second.spawned) continue;
    it->second.pool->Despawn(*d.obj);
  }
}

void PoolSystem::OnObjectDestroyed(GameObject& obj) {
  for (auto& [name, pool] : pools_)
    if (pool->root_ == &obj) pool->root_ = nullptr;
  auto it = instances_.find(&obj);
  if (it == instances_.end()) return;
  if (Pool::Template* t = it->second.pool->Find(it->second.templateName)) {
    // A spawned instance is in the count and an idle one in the queue, so only one of them needs
    // correcting. During Pool::Despawn the flag is already false and the erase finds nothing.
    if (it->second.spawned)
      --t->spawned;
    else
      std::erase(t->idle, &obj);
  }
  instances_.erase(it);
}

}  // namespace engine
