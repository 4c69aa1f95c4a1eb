/*
 * Runs a dragonfly from hovering through wave flight to its return to the pool. Init shows the
 * start state and records the origin of the flight; a timer then selects the move state, which
 * turns on the flag that Update checks before each flight step. Trigger contacts are handed to
 * WaveFlight. A kill returns the object after a delay, DestroyImmidiate at once, and both switch
 * the collider on first.
 */
#include "obstacles/Obstacle_DragonFly.h"

#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "obstacles/BubblePopEffect.h"
#include "obstacles/WaveFlight.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_DragonFly::Init() {
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  // A reused instance may have been returned while flying: it hovers again first.
  m_bIsWaveOn = false;
  SetAnimation(Fly_AnimType::Start);
  WaveFlight::DrawDirection(transform(), m_iDir, Direction_int);
  m_vStartPos = transform().localPosition();
}

// Selecting a state does more than change the picture: Start also schedules Move after 1 s, and
// Move also switches the flight on. Kill only shows its picture, so its callers arrange the return
// themselves.
void Obstacle_DragonFly::SetAnimation(Fly_AnimType type) {
  Hide({&Start_Anim, &Move_Anim, &Kill_Anim});
  switch (type) {
    case Fly_AnimType::Start:
      Show(Start_Anim, true);
      StartIfActive("Move", MoveLater());
      break;
    case Fly_AnimType::Move:
      Show(Move_Anim, true);
      m_bIsWaveOn = true;
      break;
    case Fly_AnimType::Kill: Show(Kill_Anim, true); break;
  }
}

engine::Routine Obstacle_DragonFly::MoveLater() {
  co_await engine::Seconds(kHoverTime);
  SetAnimation(Fly_AnimType::Move);
}

void Obstacle_DragonFly::KillLeave() {
  AudioPlay_Manager::InGame_Play_Fly_Hit();
  Kill_Fly();
}

void Obstacle_DragonFly::Kill_Fly() {
  SetAnimation(Fly_AnimType::Kill);
  StartIfActive("Kill_Fly", ReturnLater());
}

engine::Routine Obstacle_DragonFly::ReturnLater() {
  // The wait keeps the kill picture visible for 0.5 s before the object goes back.
  co_await engine::Seconds(kKillTime);
  ColliderOn();
  ReturnToPool();
}

void Obstacle_DragonFly::DestroyImmidiate() {
  SetAnimation(Fly_AnimType::Kill);
  ColliderOn();
  ReturnToPool();
}

// Pooled instances are reused, so the collider has to be on before the return, or the next
// dragonfly could not meet a shot.
void Obstacle_DragonFly::ColliderOn() {
  if (mCircleCollider2D) mCircleCollider2D->SetEnabled(true);
}

void Obstacle_DragonFly::Update() {
  if (m_bIsWaveOn)
    WaveFlight::Step(transform(), engine::Time::deltaTime(), m_fDeltaPower_X, m_vStartPos, angle, m_iDir, Direction_int);
}

void Obstacle_DragonFly::OnTriggerEnter2D(engine::Collider2D& other) { WaveFlight::MeetShot(*this, other); }

void Obstacle_DragonFly::Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type) {
  BubblePopEffect::Show(bubble, type);
}
