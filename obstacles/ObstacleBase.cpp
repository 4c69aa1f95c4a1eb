#include "obstacles/ObstacleBase.h"

#include "engine/GameObject.h"
#include "engine/Pool.h"

bool ObstacleBase::ReturnToPool() {
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  engine::GameObject& obj = gameObject();
  if (!pool.IsSpawned(obj)) return false;
  obj.transform().SetParent(&pool.root().transform());
  pool.Despawn(obj);
  return true;
}
