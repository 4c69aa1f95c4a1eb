/*
 * Takes a moth through appear, stay, flight and leave, one state object at a time. Init readies a
 * pooled instance, Move_Start flies it to a random point and the end of the tween brings back the
 * stay state; KillLeave returns it after a delay, DestroyImmidiate at once.
 */
#include "obstacles/Obstacle_Moth.h"

#include <cstdlib>
#include <string>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Moth::Init() {
  // The pool names instances "Obstacle_Moth(Clone)001", "...002": the number from the 21st character.
  const std::string& name = gameObject().name();
  // "Obstacle_Moth(Clone)" is 20 characters, so the suffix "001" gives 1; a shorter name leaves
  // Moth_Depth unchanged.
  if (name.size() > 20) Moth_Depth = std::atoi(name.c_str() + 20);
  Moth_Tweener.Kill();
  Moth_Tweener.reset();
  HideStates();
  Show(Appear_Anim, true);
  StartIfActive("Appear", StayLater());
}

engine::Routine Obstacle_Moth::StayLater() {
  co_await engine::Seconds(kAppearTime);
  HideStates();
  Show(Stay_Anim, true);
}

void Obstacle_Moth::Move_Start() {
  // A flight still running would compete with the new one for the position.
  Moth_Tweener.Kill();
  Moth_Tweener.reset();
  HideStates();
  Show(Move_Anim, true);
  const int a = engine::Random::Range(kTargetXLo, kTargetXHi);
  const int b = engine::Random::Range(kTargetYLo, kTargetYHi);
  // The draws are in hundredths of a unit: 150 becomes 1.5.
  const engine::Vec3 to{static_cast<float>(a) / 100.0f, static_cast<float>(b) / 100.0f, Depth()};
  Moth_Tweener = engine::Tweens::Move(transform(), to, kFlightTime).SetEase(engine::Ease::Linear).OnComplete([this] {
    HideStates();
    Show(Stay_Anim, true);
  });
}

void Obstacle_Moth::HideStates() { Hide({&Appear_Anim, &DisAppear_Anim, &Stay_Anim, &Move_Anim}); }

void Obstacle_Moth::KillLeave() {
  HideStates();
  Show(DisAppear_Anim, true);
  AudioPlay_Manager::Butterfly_DisAppear();
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Moth::GoneLater() {
  co_await engine::Seconds(kLeaveTime);
  HideStates();
  MoveUnderPool();
  ReturnToPool();
}

void Obstacle_Moth::DestroyImmidiate() {
  HideStates();
  MoveUnderPool();
  ReturnToPool();
}
