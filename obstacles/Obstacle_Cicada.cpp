#include "obstacles/Obstacle_Cicada.h"

#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Cicada::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  FindIfEmpty(gamePlay_Canon_Top, "Canon_Top");
}

void Obstacle_Cicada::ClearFlag() {
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) d->isCicada = false;
}

void Obstacle_Cicada::SetCicada_HP() {
  if (!CountDown(Cicada_HP)) return;
  ClearFlag();
  LeaveAfter(kOutTime);
}

void Obstacle_Cicada::DestroyObstacle() {
  ClearFlag();
  Cicada_HP = kStartCount;
  LeaveAfter(kEndTime);
}

void Obstacle_Cicada::LeaveAfter(float delay) {
  AudioPlay_Manager::Cicada_DisAppear();
  StartIfActive("Leave", GoneLater(delay));
}

engine::Routine Obstacle_Cicada::GoneLater(float delay) {
  co_await engine::Seconds(delay);
  ReturnToPool();
}

void Obstacle_Cicada::DestroyImmidiate() {
  ClearFlag();
  Cicada_HP = kStartCount;
  ReturnToPool();
}
