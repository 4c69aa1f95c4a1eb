/*
 * Gives the pooled insects their shared steps: returning to the pool, switching state objects and
 * starting routines. A swatter message runs Kill_Start, then the wait in KillLater, then the
 * KillLeave that each class supplies.
 */
#include "obstacles/ObstacleBase.h"

#include "engine/GameObject.h"
#include "engine/Pool.h"

namespace {
engine::Pool& ThePool() { return engine::Pools::Get("PoolManager"); }
}  // namespace

bool ObstacleBase::IsSpawned() const { return ThePool().IsSpawned(gameObject()); }

bool ObstacleBase::ReturnToPool() {
  engine::Pool& pool = ThePool();
  engine::GameObject& obj = gameObject();
  // A second return in the same life finds the instance no longer spawned and gets false, so the
  // pool is not handed it twice.
  if (!pool.IsSpawned(obj)) return false;
  pool.Despawn(obj);
  return true;
}

void ObstacleBase::MoveUnderPool() { transform().SetParent(&ThePool().root().transform()); }

void ObstacleBase::Show(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}

void ObstacleBase::Hide(std::initializer_list<const engine::ObjectRef*> refs) {
  for (const engine::ObjectRef* r : refs) Show(*r, false);
}

void ObstacleBase::StartIfActive(const char* name, engine::Routine routine) {
  if (gameObject().activeInHierarchy()) StartRoutine(name, std::move(routine));
}

FieldObstacle::FieldObstacle() { OnMessage("Kill_Start", [this] { Kill_Start(); }); }

void FieldObstacle::Kill_Start() { StartIfActive("Kill_Start", KillLater()); }

engine::Routine FieldObstacle::KillLater() {
  co_await engine::Seconds(kKillDelay);
  KillLeave();
}
