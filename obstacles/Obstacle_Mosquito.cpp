/*
 * Counts down a rider on a bubble and, at zero, turns the host into block O41 before leaving. Init
 * shows the appear state and IdleLater the first number; from then on SetMosquito_HP drives the
 * display. The spoiled and the ended leave finish in ReleaseThroughHost, which needs the host's
 * Mosquito_Transform to point here, whereas a popped host is unlinked and the rider returns to the
 * pool itself.
 */
#include "obstacles/Obstacle_Mosquito.h"

#include <algorithm>

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Mosquito::HideStates() {
  Hide({&Appear_Anim, &Out_Anim, &DisAppear_Anim, &Mosquito_4, &Mosquito_3, &Mosquito_2, &Mosquito_1, &Mosquito_0});
}

void Obstacle_Mosquito::ShowNumber(int count) {
  const engine::ObjectRef* numbers[] = {&Mosquito_0, &Mosquito_1, &Mosquito_2, &Mosquito_3, &Mosquito_4};
  // The clamp keeps a count outside 0 to 4 within the array, whose index equals the number shown.
  Show(*numbers[std::clamp(count, 0, 4)], true);
}

void Obstacle_Mosquito::ReleaseThroughHost() {
  // Only a host that still carries this very mosquito is released.
  if (Bubble* host = _bubble.get(); host && host->Mosquito_Transform.get() == &gameObject()) host->DespawnMosquitoBubble();
}

void Obstacle_Mosquito::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  HideStates();
  Mosquito_HP = kStartCount;
  Show(Appear_Anim, true);
  StartIfActive("Idle", IdleLater());
}

engine::Routine Obstacle_Mosquito::IdleLater() {
  co_await engine::Seconds(kAppearTime);
  HideStates();
  AudioPlay_Manager::Mosquito_Idle();
  ShowNumber(Mosquito_HP);
}

void Obstacle_Mosquito::SetMosquito_HP() {
  --Mosquito_HP;
  AudioPlay_Manager::Mosquito_End();
  // From 4, three calls show 3, 2 and 1; the fourth reaches 0 and goes on to change the host.
  if (Mosquito_HP >= 1 && Mosquito_HP <= 3) {
    HideStates();
    ShowNumber(Mosquito_HP);
  }
  if (Mosquito_HP > 0) return;
  // The host turns into the black block; the mosquito stays linked until it is released.
  MoveUnderPool();
  if (Bubble* host = _bubble.get()) {
    // The link is empty only while the host takes its new types and picture. It is set again below
    // because ReleaseThroughHost checks it when SpoiledLeave ends, 0.2 + 1.0 = 1.2 s later.
    host->Mosquito_Transform.reset();
    host->CurrentBubbleType = Define_GamePlay::BubbleType::O41;
    host->CurrentObstacleType = Define_GamePlay::ObstacleType::O41;
    host->SetBubbleImg();
    host->Mosquito_Transform = engine::ObjectRef(&gameObject());
  }
  Mosquito_HP = kStartCount;
  // Ends an IdleLater still waiting, which would show a number over the leave, and must come
  // before SpoiledLeave starts.
  StopAllRoutines();
  HideStates();
  Show(Mosquito_0, true);
  StartIfActive("Leave", SpoiledLeave());
}

engine::Routine Obstacle_Mosquito::SpoiledLeave() {
  co_await engine::Seconds(kZeroTime);
  HideStates();
  Show(Out_Anim, true);
  co_await engine::Seconds(kOutTime);
  HideStates();
  ReleaseThroughHost();
}

void Obstacle_Mosquito::MosquitoObstacle_Destroy() {
  StopAllRoutines();
  // The popped host forgets its rider, so that its own reset does not cut the leave short.
  if (Bubble* host = _bubble.get())
    if (host->Mosquito_Transform.get() == &gameObject()) host->Mosquito_Transform.reset();
  MoveUnderPool();
  HideStates();
  AudioPlay_Manager::Mosquito_Die();
  Show(DisAppear_Anim, true);
  StartIfActive("Leave", ReturnLater(kPoppedTime));
}

void Obstacle_Mosquito::MosquitoObstacle_End() {
  StopAllRoutines();
  HideStates();
  Show(Mosquito_0, true);
  StartIfActive("Leave", EndLeave());
}

// Same timing as SpoiledLeave, but with the disappear state and the die sound in place of the out
// state.
engine::Routine Obstacle_Mosquito::EndLeave() {
  co_await engine::Seconds(kZeroTime);
  HideStates();
  Show(DisAppear_Anim, true);
  AudioPlay_Manager::Mosquito_Die();
  co_await engine::Seconds(kOutTime);
  HideStates();
  ReleaseThroughHost();
}

void Obstacle_Mosquito::DestroyImmidiate() {
  HideStates();
  Show(Mosquito_0, true);
  Show(DisAppear_Anim, true);
  ReleaseThroughHost();
}

// Bypasses the host, which has already dropped its link to this rider.
engine::Routine Obstacle_Mosquito::ReturnLater(float delay) {
  co_await engine::Seconds(delay);
  HideStates();
  ReturnToPool();
}
