/*
 * Counts down a rider on a bubble and, at zero, turns the host into block O41 and passes the mite
 * on to another bubble. The host is reached through _bubble, which has to be set after Init, and
 * the host's Mite_Transform must point back here for a release to go through it. Timed steps run
 * as routines, which the leaving methods stop before they start their own.
 */
#include "obstacles/Obstacle_Mite.h"

#include <algorithm>

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Mite::HideStates() {
  Hide({&Out_Anim, &Mite_6, &Mite_5, &Mite_4, &Mite_3, &Mite_2, &Mite_1, &Mite_0});
}

void Obstacle_Mite::ShowNumber(int count) {
  const engine::ObjectRef* numbers[] = {&Mite_0, &Mite_1, &Mite_2, &Mite_3, &Mite_4, &Mite_5, &Mite_6};
  // The index equals the number shown; the clamp keeps a count outside 0 to 6 within the array.
  Show(*numbers[std::clamp(count, 0, 6)], true);
}

void Obstacle_Mite::ReleaseThroughHost() {
  // Only a host that still carries this very mite is released.
  if (Bubble* host = _bubble.get(); host && host->Mite_Transform.get() == &gameObject()) host->DespawnMiteBubble();
}

void Obstacle_Mite::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  HideStates();
  Mite_HP = kStartCount;
  StartIfActive("Number", NumberLater());
}

engine::Routine Obstacle_Mite::NumberLater() {
  co_await engine::Seconds(kNumberTime);
  HideStates();
  ShowNumber(Mite_HP);
}

void Obstacle_Mite::SetMite_HP() {
  --Mite_HP;
  // From 6, five calls show 5 down to 1 and the sixth falls through to the change of host.
  if (Mite_HP >= 1) {
    AudioPlay_Manager::Mite_Count();
    HideStates();
    ShowNumber(Mite_HP);
    return;
  }
  // The host turns into the black block and carries no mite from now on (its flag stays).
  MoveUnderPool();
  // Only the types change now; the picture follows in Jump 1 s later, so _bubble is kept until
  // then.
  if (Bubble* host = _bubble.get()) {
    host->Mite_Transform.reset();
    host->CurrentBubbleType = Define_GamePlay::BubbleType::O41;
    host->CurrentObstacleType = Define_GamePlay::ObstacleType::O41;
  }
  Mite_HP = kStartCount;
  // Has to precede the start of Jump, which it would otherwise stop as well.
  StopAllRoutines();
  AudioPlay_Manager::Mite_MiteBlack();
  StartIfActive("Jump", Jump());
  Show(Mite_1, false);
  Show(Mite_0, true);
}

engine::Routine Obstacle_Mite::Jump() {
  co_await engine::Seconds(kJumpTime);
  if (Bubble* old = _bubble.get()) old->SetBubbleImg();
  if (GamePlay_DestroyBubble* destroyer = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) {
    GamePlay_DestroyBubble::BubbleList candidates = destroyer->RiderCandidates();
    // With no candidate no new mite is made, and this one still goes back to the pool.
    if (!candidates.empty()) {
      int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
      if (Bubble* next = candidates[static_cast<size_t>(i)].get()) destroyer->MakeMiteBubble(*next);
    }
  }
  _bubble.reset();
  ReturnToPool();
}

void Obstacle_Mite::MiteObstacle_Destroy() {
  StopAllRoutines();
  // The popped host forgets its rider, so that its own reset does not cut the leave short.
  if (Bubble* host = _bubble.get())
    if (host->Mite_Transform.get() == &gameObject()) host->Mite_Transform.reset();
  MoveUnderPool();
  HideStates();
  StartIfActive("Leave", ReturnLater(kPoppedTime));
}

void Obstacle_Mite::MiteObstacle_End() {
  StopAllRoutines();
  HideStates();
  Show(Out_Anim, true);
  AudioPlay_Manager::Mite_Die();
  StartIfActive("Leave", EndLeave());
}

engine::Routine Obstacle_Mite::EndLeave() {
  co_await engine::Seconds(kEndTime);
  HideStates();
  // The links on both sides were left in place for the 1 s wait, so the host can still release it.
  ReleaseThroughHost();
}

void Obstacle_Mite::DestroyImmidiate() {
  HideStates();
  Show(Out_Anim, true);
  ReleaseThroughHost();
}

engine::Routine Obstacle_Mite::ReturnLater(float delay) {
  co_await engine::Seconds(delay);
  HideStates();
  ReturnToPool();
}
