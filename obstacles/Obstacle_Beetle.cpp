#include "obstacles/Obstacle_Beetle.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "obstacles/BubblePopEffect.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Beetle::Init() {
  AudioPlay_Manager::InGame_Play_Beetle_Appear();
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
}

void Obstacle_Beetle::Gone() {
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) d->isBeetle = false;
  Beetle_HP = kStartCount;
  ReturnToPool();
}

void Obstacle_Beetle::KillLeave() {
  AudioPlay_Manager::InGame_Play_Beetle_Disappear();
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Beetle::GoneLater() {
  co_await engine::Seconds(kLeaveTime);
  Gone();
}

void Obstacle_Beetle::DestroyImmidiate() {
  AudioPlay_Manager::InGame_Play_Beetle_Disappear();
  Gone();
}

void Obstacle_Beetle::Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type) {
  BubblePopEffect::Show(bubble, type);
}
