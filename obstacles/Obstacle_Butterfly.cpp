#include "obstacles/Obstacle_Butterfly.h"

#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Butterfly::SetButterfly_HP() {
  if (CountDown(Butterfly_HP)) Leave();
}

void Obstacle_Butterfly::KillLeave() {
  Butterfly_HP = kStartCount;
  Leave();
}

void Obstacle_Butterfly::Leave() {
  AudioPlay_Manager::Butterfly_DisAppear();
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Butterfly::GoneLater() {
  co_await engine::Seconds(kLeaveTime);
  MoveUnderPool();
  ReturnToPool();
}

void Obstacle_Butterfly::DestroyImmidiate() {
  Butterfly_HP = kStartCount;
  MoveUnderPool();
  ReturnToPool();
}
