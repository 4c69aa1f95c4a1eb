/*
 * Switches a crystal overlay between its idle, change and break pictures, showing one at a time.
 * Each switch first stops the running timer, hides all three states, shows its own and, if the
 * object is active in the scene, starts a new 1 s timer. Only the break ends by calling back into
 * the host bubble.
 */
#include "obstacles/Obstacle_Crystal.h"

#include "engine/GameObject.h"
#include "engine/Pool.h"

namespace {
// The overlay's state routines share one name: a new state ends the timer of the one before.
constexpr const char* kStateRoutine = "CrystalState";

void Show(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}
}  // namespace

void Obstacle_Crystal::HideStates() {
  Show(Idle_Anim, false);
  Show(Change_Anim, false);
  Show(Destroy_Anim, false);
}

void Obstacle_Crystal::SetInit() {
  StopRoutine(kStateRoutine);
  HideStates();
}

void Obstacle_Crystal::SetIdleAnim() {
  StopRoutine(kStateRoutine);
  gameObject().SetActive(true);
  HideStates();
  Show(Idle_Anim, true);
  // The object's own switch is on here, but an inactive parent still keeps it inactive in the
  // hierarchy; then no timer is started.
  if (gameObject().activeInHierarchy()) StartRoutine(kStateRoutine, IdleAgain());
}

engine::Routine Obstacle_Crystal::IdleAgain() {
  co_await engine::Seconds(1.0);
  Show(Idle_Anim, true);
}

void Obstacle_Crystal::SetChangeAnim() {
  StopRoutine(kStateRoutine);
  HideStates();
  Show(Change_Anim, true);
  if (gameObject().activeInHierarchy()) StartRoutine(kStateRoutine, HideLater());
}

engine::Routine Obstacle_Crystal::HideLater() {
  co_await engine::Seconds(1.0);
  HideStates();
}

void Obstacle_Crystal::SetDestroyAnim() {
  StopRoutine(kStateRoutine);
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  transform().SetParent(&pool.root().transform());
  HideStates();
  Show(Destroy_Anim, true);
  if (gameObject().activeInHierarchy()) StartRoutine(kStateRoutine, DestroyLater());
}

engine::Routine Obstacle_Crystal::DestroyLater() {
  co_await engine::Seconds(1.0);
  HideStates();
  Bubble* b = _bubble.get();
  // The host is asked to release only while it still holds at least one of its two overlays.
  if (b && (b->CurrentCrystal_Effect || b->NewCrystal_Effect)) b->DespawnCrystalBubble();
}
