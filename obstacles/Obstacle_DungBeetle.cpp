#include "obstacles/Obstacle_DungBeetle.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_DungBeetle::Init() {
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
}

void Obstacle_DungBeetle::ClearFlags() {
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) {
    d->isDungBeetle = false;
    d->isDungBeetle_Animationing = false;
  }
}

void Obstacle_DungBeetle::SetDungBeetle_HP() {
  if (!CountDown(DungBeetle_HP)) return;
  ClearFlags();
  AudioPlay_Manager::DungBeetle_Die();
  StartIfActive("Leave", GoneLater(kOutTime));
}

void Obstacle_DungBeetle::DestroyObstacle() {
  ClearFlags();
  DungBeetle_HP = kStartCount;
  AudioPlay_Manager::DungBeetle_DisAppear();
  StartIfActive("Leave", GoneLater(kEndTime));
}

engine::Routine Obstacle_DungBeetle::GoneLater(float delay) {
  co_await engine::Seconds(delay);
  ReturnToPool();
}

void Obstacle_DungBeetle::DestroyImmidiate() {
  ClearFlags();
  DungBeetle_HP = kStartCount;
  ReturnToPool();
}
