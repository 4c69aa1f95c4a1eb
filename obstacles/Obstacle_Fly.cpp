/*
 * Runs a fly that starts its wave flight as soon as it is initialised. Init picks a direction,
 * stores the origin and turns on the flag that lets Update step the flight every frame. Trigger
 * contacts go to WaveFlight, and a kill shows its pictures, waits and returns the object to the
 * pool. DestroyImmidiate skips the wait and the sound.
 */
#include "obstacles/Obstacle_Fly.h"

#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "obstacles/BubblePopEffect.h"
#include "obstacles/WaveFlight.h"
#include "shell/sound/AudioPlay_Manager.h"

void Obstacle_Fly::Init() {
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  AudioPlay_Manager::InGame_Play_Fly_Appear();
  SetAnimation(Fly_AnimType::Start);
  WaveFlight::DrawDirection(transform(), m_iDir, Direction_int);
  // The flight step works from this origin, so it is stored before the wave is switched on; a
  // reused fly would otherwise start from its previous place.
  m_vStartPos = transform().localPosition();
  m_bIsWaveOn = true;
}

void Obstacle_Fly::SetAnimation(Fly_AnimType type) {
  Hide({&Start_Anim, &Kill_Anim, &Hit_Anim});
  switch (type) {
    case Fly_AnimType::Start: Show(Start_Anim, true); break;
    case Fly_AnimType::Kill:
      // A kill shows the hit and kill objects together, while the Hit type on its own leaves all
      // three hidden.
      Show(Hit_Anim, true);
      Show(Kill_Anim, true);
      break;
    case Fly_AnimType::Hit: break;
  }
}

void Obstacle_Fly::KillLeave() {
  AudioPlay_Manager::InGame_Play_Fly_Hit();
  Kill_Fly(kKillTime);
}

void Obstacle_Fly::Kill_Fly(float delay) {
  SetAnimation(Fly_AnimType::Kill);
  StartIfActive("Kill_Fly", ReturnLater(delay));
}

engine::Routine Obstacle_Fly::ReturnLater(float delay) {
  co_await engine::Seconds(delay);
  // Done before the return, so that the next user of this pooled object gets a working trigger.
  ColliderOn();
  ReturnToPool();
}

void Obstacle_Fly::DestroyImmidiate() {
  SetAnimation(Fly_AnimType::Kill);
  ColliderOn();
  ReturnToPool();
}

void Obstacle_Fly::ColliderOn() {
  if (mCircleCollider2D) mCircleCollider2D->SetEnabled(true);
}

void Obstacle_Fly::Update() {
  if (m_bIsWaveOn)
    WaveFlight::Step(transform(), engine::Time::deltaTime(), m_fDeltaPower_X, m_vStartPos, angle, m_iDir, Direction_int);
}

void Obstacle_Fly::OnTriggerEnter2D(engine::Collider2D& other) { WaveFlight::MeetShot(*this, other); }

void Obstacle_Fly::Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type) {
  BubblePopEffect::Show(bubble, type);
}
