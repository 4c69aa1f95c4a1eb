#include "obstacles/Obstacle_Moth.h"

#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Moth::Init() {
  // The pool names instances "Obstacle_Moth(Clone)001", "...002": the number from the 21st character.
  const std::string& name = gameObject().name();
  if (name.size() > 20) Moth_Depth = std::atoi(name.c_str() + 20);
  Moth_Tweener.Kill();
  Moth_Tweener.reset();
}

void Obstacle_Moth::KillLeave() {
  AudioPlay_Manager::Butterfly_DisAppear();
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Moth::GoneLater() {
  co_await engine::Seconds(kLeaveTime);
  MoveUnderPool();
  ReturnToPool();
}

void Obstacle_Moth::DestroyImmidiate() {
  MoveUnderPool();
  ReturnToPool();
}
