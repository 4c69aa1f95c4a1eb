/*
 * Switches a bubble's smoke overlay between idling and clearing, and hands it back to the bubbles'
 * pool after the clearing.
 */
#include "obstacles/Obstacle_Smoke.h"

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {
void Show(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}
}  // namespace

void Obstacle_Smoke::SetInit() {
  // A return still pending from an earlier use would despawn the overlay in its new one.
  StopRoutine("SmokeDestroy");
  Show(Idle_Anim, false);
  Show(Destroy_Anim, false);
  Show(Idle_Anim, true);
}

void Obstacle_Smoke::SetAnimDestroy() {
  AudioPlay_Manager::Smoke_Destroy();
  Show(Idle_Anim, false);
  Show(Destroy_Anim, true);
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  transform().SetParent(&pool.root().transform());
  // The bubble may hold another overlay by now; that one is kept.
  if (Bubble* b = _bubble.get())
    if (b->Smoke_Transform.get() == &gameObject()) b->Smoke_Transform.reset();
  if (gameObject().activeInHierarchy()) StartRoutine("SmokeDestroy", ReturnLater());
}

engine::Routine Obstacle_Smoke::ReturnLater() {
  co_await engine::Seconds(kDestroyTime);
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  // Skips an overlay that went back during the wait.
  if (pool.IsSpawned(gameObject())) pool.Despawn(gameObject());
}
