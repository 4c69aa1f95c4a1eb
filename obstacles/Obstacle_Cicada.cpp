/*
 * Closes one side of the cannon's aim while the cicada sits beside it and opens it again when it
 * goes. The start draws the side, writes the limits and lets a timer swap the appear state for the
 * stay state. A spent count and the swatter share one leave, differing in state and delay, while
 * DestroyImmidiate cleans up without a timer. The limits live on the cannon itself, so each way
 * out has to write the free values back.
 */
#include "obstacles/Obstacle_Cicada.h"

#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/Random.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Cicada::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindIfEmpty(gamePlay_Canon_Top, "Canon_Top");
  CicadaObstacle_Start();
}

void Obstacle_Cicada::CicadaObstacle_Start() {
  Side = engine::Random::Range(0, 2);
  transform().SetLocalScale({Side == 1 ? 1.0f : -1.0f, 1, 1});
  if (GamePlay_Canon_Top* canon = FindIfEmpty(gamePlay_Canon_Top, "Canon_Top")) canon->Shoot_AimInit();
  // Left angles count up from 0 and right ones down from 360: side 1 leaves 300 to 360 and 0 to 1,
  // side 0 leaves 0 to 60 and 359 to 360.
  if (Side == 1) SetLimits(1, kFreeR);
  else SetLimits(kFreeL, 359);
  ShowOnly(Appear_Anim);
  StartIfActive("Stay", StayLater());
}

engine::Routine Obstacle_Cicada::StayLater() {
  co_await engine::Seconds(kAppearTime);
  ShowOnly(Stay_Anim);
}

void Obstacle_Cicada::SetLimits(float l, float r) {
  if (GamePlay_Canon_Top* canon = FindIfEmpty(gamePlay_Canon_Top, "Canon_Top")) {
    canon->L_Aim = l;
    canon->R_Aim = r;
  }
}

void Obstacle_Cicada::ShowOnly(const engine::ObjectRef& state) {
  Hide({&Appear_Anim, &Stay_Anim, &Out_Anim, &DisAppear_Anim});
  Show(state, true);
}

void Obstacle_Cicada::ClearFlag() {
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) d->isCicada = false;
}

void Obstacle_Cicada::SetCicada_HP() {
  if (!CountDown(Cicada_HP)) return;
  ClearFlag();
  CicadaObstacle_Out();
}

void Obstacle_Cicada::DestroyObstacle() {
  ClearFlag();
  Cicada_HP = kStartCount;
  CicadaObstacle_End();
}

void Obstacle_Cicada::CicadaObstacle_Out() { Leave(Out_Anim, kOutTime); }

void Obstacle_Cicada::CicadaObstacle_End() { Leave(DisAppear_Anim, kEndTime); }

void Obstacle_Cicada::Leave(const engine::ObjectRef& state, float delay) {
  // A leave 1.5 s after the start would otherwise be overwritten by the stay state at 2 s,
  // although the out state runs until 2.5 s.
  StopRoutine("Stay");
  SetLimits(kFreeL, kFreeR);
  ShowOnly(state);
  AudioPlay_Manager::Cicada_DisAppear();
  StartIfActive("Leave", GoneLater(delay));
}

engine::Routine Obstacle_Cicada::GoneLater(float delay) {
  co_await engine::Seconds(delay);
  Hide({&Appear_Anim, &Stay_Anim, &Out_Anim, &DisAppear_Anim});
  ReturnToPool();
}

void Obstacle_Cicada::DestroyImmidiate() {
  ClearFlag();
  Cicada_HP = kStartCount;
  SetLimits(kFreeL, kFreeR);
  Hide({&Appear_Anim, &Stay_Anim, &Out_Anim, &DisAppear_Anim});
  ReturnToPool();
}
