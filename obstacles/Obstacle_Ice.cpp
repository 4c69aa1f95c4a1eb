#include "obstacles/Obstacle_Ice.h"

#include "board/Bubble.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {
constexpr const char* kStateRoutine = "IceState";

void Show(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}
}  // namespace

void Obstacle_Ice::HideStates() {
  Show(Idle_Anim, false);
  Show(Appear_Anim, false);
  Show(Break_Anim, false);
}

void Obstacle_Ice::Ice_Start() {
  StopRoutine(kStateRoutine);
  HideStates();
  Show(Appear_Anim, true);
  AudioPlay_Manager::Ice_Appear();
  if (gameObject().activeInHierarchy()) StartRoutine(kStateRoutine, IdleLater());
}

engine::Routine Obstacle_Ice::IdleLater() {
  co_await engine::Seconds(kAppearTime);
  HideStates();
  Show(Idle_Anim, true);
}

void Obstacle_Ice::Ice_Obstacle_Broken() {
  StopRoutine(kStateRoutine);
  HideStates();
  Show(Break_Anim, true);
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  // The overlay stays under its thawed bubble while it breaks. Should the bubble leave play meanwhile
  // (its routines then stop), the pool still takes the overlay back when the break is over.
  pool.Despawn(gameObject(), kBreakTime);
  if (gameObject().activeInHierarchy()) StartRoutine(kStateRoutine, ReturnLater());
}

engine::Routine Obstacle_Ice::ReturnLater() {
  co_await engine::Seconds(kBreakTime);
  HideStates();
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  if (!pool.IsSpawned(gameObject())) co_return;
  transform().SetParent(&pool.root().transform());
  pool.Despawn(gameObject());
}
