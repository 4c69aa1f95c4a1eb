/*
 * Runs a bubble's rider through appear, stay and leave, with its parent object as the only link to
 * its host. A leave takes one of two paths: ReleaseThroughHost asks the host to despawn it, while
 * a popped host is unlinked first and the rider returns to the pool by itself.
 */
#include "obstacles/Obstacle_Ladybug.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Ladybug::HideStates() { Hide({&Appear_Anim, &Stay_Anim, &Out_Anim, &DisAppear_Anim}); }

void Obstacle_Ladybug::ReleaseThroughHost() {
  engine::Transform* parent = transform().parent();
  // Only a host that still carries this very ladybug is released.
  Bubble* host = parent ? parent->gameObject().GetComponent<Bubble>() : nullptr;
  if (host && host->LadyBug_Transform.get() == &gameObject()) host->DespawnLadybugBubble();
}

void Obstacle_Ladybug::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  Ladybug_HP = kStartCount;
  HideStates();
  Show(Appear_Anim, true);
  StartIfActive("Stay", StayLater());
}

engine::Routine Obstacle_Ladybug::StayLater() {
  co_await engine::Seconds(kAppearTime);
  HideStates();
  Show(Stay_Anim, true);
}

void Obstacle_Ladybug::SetLadybug_HP() {
  --Ladybug_HP;
  // From 5, four calls only lower the count and the fifth starts the leave.
  if (Ladybug_HP > 0) return;
  Ladybug_HP = kStartCount;
  // A StayLater still waiting would replace the out state with Stay_Anim.
  StopAllRoutines();
  HideStates();
  Show(Out_Anim, true);
  AudioPlay_Manager::Ladybug_DisAppear();
  StartIfActive("Leave", ReleaseLater(kLeaveTime));
}

void Obstacle_Ladybug::LadyObstacle_Destroy() {
  StopAllRoutines();
  // The popped host forgets its rider, so that its own reset does not cut the leave short.
  engine::Transform* parent = transform().parent();
  if (Bubble* host = parent ? parent->gameObject().GetComponent<Bubble>() : nullptr)
    if (host->LadyBug_Transform.get() == &gameObject()) host->LadyBug_Transform.reset();
  // Must come after the host lookup, because it changes the parent through which the host is
  // found.
  MoveUnderPool();
  HideStates();
  Show(DisAppear_Anim, true);
  StartIfActive("Leave", ReturnLater(kPoppedTime));
}

void Obstacle_Ladybug::LadyObstacle_End() {
  StopAllRoutines();
  HideStates();
  Show(DisAppear_Anim, true);
  AudioPlay_Manager::Ladybug_DisAppear();
  StartIfActive("Leave", ReleaseLater(kLeaveTime));
}

void Obstacle_Ladybug::DestroyImmidiate() {
  HideStates();
  ReleaseThroughHost();
}

engine::Routine Obstacle_Ladybug::ReleaseLater(float delay) {
  co_await engine::Seconds(delay);
  HideStates();
  ReleaseThroughHost();
}

// Goes straight to the pool: the link to the host is already cut, so ReleaseThroughHost would find
// nothing to release.
engine::Routine Obstacle_Ladybug::ReturnLater(float delay) {
  co_await engine::Seconds(delay);
  HideStates();
  ReturnToPool();
}
