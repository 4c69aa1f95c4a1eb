/*
 * Shows the stink bug's start, shooting and leaving states one at a time. Start and leave run a
 * timer that turns to the shooting state, while DestroyObstacle and DestroyImmidiate end the bug,
 * after a delay or at once.
 */
#include "obstacles/Obstacle_StinkBug.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_StinkBug::Init() {
  SetAnimation(Stinik_AnimType::Start);
  AudioPlay_Manager::Stinkbug_Appear();
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
}

void Obstacle_StinkBug::SetAnimation(Stinik_AnimType type) {
  Hide({&Start_Anim, &Shoot_Anim, &Gone_Anim});
  CurrentBeetleAnimType = type;
  switch (type) {
    // Shooting is the resting state, so it returns before the timer below is started.
    case Stinik_AnimType::Shoot: Show(Shoot_Anim, true); return;
    case Stinik_AnimType::Start:
      Show(Start_Anim, true);
      AudioPlay_Manager::InGame_Play_Beetle_Appear();
      break;
    case Stinik_AnimType::Gone:
      Show(Gone_Anim, true);
      AudioPlay_Manager::InGame_Play_Beetle_Disappear();
      break;
  }
  // Restarts the 1 s for the state just shown.
  StopRoutine("Anim");
  StartIfActive("Anim", ShootLater());
}

engine::Routine Obstacle_StinkBug::ShootLater() {
  co_await engine::Seconds(kAnimTime);
  SetAnimation(Stinik_AnimType::Shoot);
}

bool Obstacle_StinkBug::GoneShown() const {
  engine::GameObject* g = Gone_Anim.get();
  return g && g->activeSelf();
}

void Obstacle_StinkBug::DestroyObstacle() {
  // A leave already on show is not started again, which would repeat its sound and restart the
  // timer.
  if (!GoneShown()) SetAnimation(Stinik_AnimType::Gone);
  AudioPlay_Manager::Stinkbug_Disappear();
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_StinkBug::GoneLater() {
  co_await engine::Seconds(kLeaveTime);
  ReturnToPool();
}

void Obstacle_StinkBug::DestroyImmidiate() {
  if (!GoneShown()) SetAnimation(Stinik_AnimType::Gone);
  ReturnToPool();
}
