/*
 * Runs the beetle from its appearance through its bites to its leave. A collision with a falling
 * bubble shows the pop effect, then either eats the bubble and lowers Beetle_HP or, at 0, starts
 * the leave. SetAnimation shows one state at a time and schedules the way back to idle. Both the
 * timed leave and the stage reset go through Reset, which clears isBeetle so that the flag does
 * not outlast the insect.
 */
#include "obstacles/Obstacle_Beetle.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "obstacles/BubbleEater.h"
#include "obstacles/BubblePopEffect.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {
constexpr const char* kReturn = "AnimReturn";
}

void Obstacle_Beetle::Init() {
  SetAnimation(Beetle_AnimType::Start);
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
}

void Obstacle_Beetle::SetAnimation(Beetle_AnimType type) {
  Hide({&Default_Anim, &Start_Anim, &Gone_Anim, &Hit_Anim});
  CurrentBeetleAnimType = type;
  switch (type) {
    // Returns early because idle is the resting state; scheduling another return from it would
    // repeat without end.
    case Beetle_AnimType::Default: Show(Default_Anim, true); return;
    case Beetle_AnimType::Start:
      Show(Start_Anim, true);
      AudioPlay_Manager::InGame_Play_Beetle_Appear();
      break;
    case Beetle_AnimType::Gone:
      Show(Gone_Anim, true);
      AudioPlay_Manager::InGame_Play_Beetle_Disappear();
      break;
    case Beetle_AnimType::Hit:
      Show(Hit_Anim, true);
      AudioPlay_Manager::InGame_Play_Beetle_Hit();
      StopRoutine(kReturn);
      break;
  }
  StartIfActive(kReturn, BackToDefault());
}

engine::Routine Obstacle_Beetle::BackToDefault() {
  co_await engine::Seconds(kAnimTime);
  SetAnimation(Beetle_AnimType::Default);
}

void Obstacle_Beetle::OnCollisionEnter2D(engine::Collision2D& collision) {
  ::Bubble* bubble = BubbleEater::FallingBubble(collision);
  if (!bubble) return;
  // Comes first because it needs the bubble's place and colour, before the bubble is given back
  // below.
  Effect_BubbleDestroyed(bubble->transform(), bubble->CurrentBubbleType);
  if (Beetle_HP <= 0) {
    Leave();
    return;
  }
  BubbleEater::TakeOut(*bubble);
  SetAnimation(Beetle_AnimType::Hit);
  BubbleEater::Return(*bubble);
  --Beetle_HP;
}

void Obstacle_Beetle::Leave() {
  const bool goneShown = Gone_Anim.get() && Gone_Anim.get()->activeSelf();
  // A leave asked for again while the gone picture is up does not replay its sound.
  if (!goneShown) SetAnimation(Beetle_AnimType::Gone);
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Beetle::GoneLater() {
  // Off during the wait, so that bubbles touching a leaving beetle are not eaten.
  BubbleEater::SetCollider(gameObject(), false);
  co_await engine::Seconds(kLeaveTime);
  Reset();
  // Must come before ReturnToPool, which ends this routine; otherwise the next use would start
  // without a collider.
  BubbleEater::SetCollider(gameObject(), true);
  ReturnToPool();
}

void Obstacle_Beetle::Reset() {
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) d->isBeetle = false;
  Beetle_HP = kStartCount;
}

void Obstacle_Beetle::DestroyImmidiate() {
  SetAnimation(Beetle_AnimType::Gone);
  Reset();
  BubbleEater::SetCollider(gameObject(), true);  // a leave cut short left it off
  ReturnToPool();
}

void Obstacle_Beetle::Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type) {
  BubblePopEffect::Show(bubble, type);
}
