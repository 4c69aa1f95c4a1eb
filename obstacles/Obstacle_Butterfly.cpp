/*
 * Shows the butterfly appearing, then staying, and counts it down until it leaves. The count and
 * the swatter both end in Leave, which waits before returning the instance, while DestroyImmidiate
 * returns it without waiting.
 */
#include "obstacles/Obstacle_Butterfly.h"

#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Butterfly::Init() {
  Show(Appear_Anim, true);
  Show(Stay_Anim, false);
  StartIfActive("Appear", StayLater());
}

engine::Routine Obstacle_Butterfly::StayLater() {
  co_await engine::Seconds(kAppearTime);
  Show(Appear_Anim, false);
  Show(Stay_Anim, true);
}

void Obstacle_Butterfly::SetButterfly_HP() {
  if (CountDown(Butterfly_HP)) Leave();
}

void Obstacle_Butterfly::KillLeave() {
  Butterfly_HP = kStartCount;
  Leave();
}

void Obstacle_Butterfly::Leave() {
  // The appear object serves for the leave as well.
  Show(Appear_Anim, true);
  Show(Stay_Anim, false);
  AudioPlay_Manager::Butterfly_DisAppear();
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Butterfly::GoneLater() {
  co_await engine::Seconds(kLeaveTime);
  Hide({&Appear_Anim, &Stay_Anim});
  // A shot during the leave lowered the fresh count; the next use starts from 6.
  Butterfly_HP = kStartCount;
  // Reparented first, because ReturnToPool keeps the current parent and ends this routine.
  MoveUnderPool();
  ReturnToPool();
}

void Obstacle_Butterfly::DestroyImmidiate() {
  Butterfly_HP = kStartCount;
  Hide({&Appear_Anim, &Stay_Anim});
  MoveUnderPool();
  ReturnToPool();
}
