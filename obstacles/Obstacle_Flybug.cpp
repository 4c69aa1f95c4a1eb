/*
 * Keeps a pest on the swap control and counts its turns until it leaves, with one of three state
 * objects shown at a time. Init places it, the "Stay" routine swaps appear for stay, and
 * SetFlybug_HP or DestroyObstacle ends in FlybugObstacle_End, whose "Leave" routine returns it to
 * the pool after the disappear state has had its time.
 */
#include "obstacles/Obstacle_Flybug.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Flybug::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!Translate_BT.get()) Translate_BT = engine::ObjectRef(FindSceneObject("Translate_Bubble"));
  FlyObstacle_Start();
}

void Obstacle_Flybug::FlyObstacle_Start() {
  if (engine::GameObject* swap = Translate_BT.get()) {
    engine::Vec3 p = swap->transform().position();
    transform().SetPosition({p.x + 0.2f, p.y + 0.2f, p.z - 0.1f});
  }
  ShowOnly(Appear_Anim);
  StartIfActive("Stay", StayLater());
}

engine::Routine Obstacle_Flybug::StayLater() {
  co_await engine::Seconds(kAppearTime);
  ShowOnly(Stay_Anim);
}

void Obstacle_Flybug::ShowOnly(const engine::ObjectRef& state) {
  Hide({&Appear_Anim, &Stay_Anim, &DisAppear_Anim});
  Show(state, true);
}

void Obstacle_Flybug::ClearFlag() {
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) d->isFlybug = false;
}

void Obstacle_Flybug::SetFlybug_HP() {
  // From a count of 5, four calls end here and the fifth makes it leave.
  if (!CountDown(Flybug_HP)) return;
  ClearFlag();
  FlybugObstacle_End();
}

void Obstacle_Flybug::DestroyObstacle() {
  ClearFlag();
  Flybug_HP = kStartCount;
  FlybugObstacle_End();
}

void Obstacle_Flybug::FlybugObstacle_End() {
  // A leave within the first 0.5 s would otherwise have StayLater replace the disappear state with
  // Stay_Anim.
  StopRoutine("Stay");
  ShowOnly(DisAppear_Anim);
  AudioPlay_Manager::Flybug_DisAppear();
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Flybug::GoneLater() {
  co_await engine::Seconds(kLeaveTime);
  Hide({&Appear_Anim, &Stay_Anim, &DisAppear_Anim});
  ReturnToPool();
}

void Obstacle_Flybug::DestroyImmidiate() {
  ClearFlag();
  Flybug_HP = kStartCount;
  Hide({&Appear_Anim, &Stay_Anim, &DisAppear_Anim});
  ReturnToPool();
}
