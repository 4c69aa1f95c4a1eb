/*
 * Runs a scorpion that patrols between two scene markers and eats falling bubbles that touch it.
 * Init places it and starts the appear animation, whose end begins an endless chain of patrol
 * legs; a watchdog begins the chain if that did not happen. Collisions count Scorpion_HP down and,
 * at zero, start the leave. Both ways back to the pool refill the count and switch the collider
 * on, because the instance is used again.
 */
#include "obstacles/Obstacle_Scorpion.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "obstacles/BubbleEater.h"
#include "obstacles/BubblePopEffect.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {
constexpr const char* kReturn = "AnimReturn";
}

void Obstacle_Scorpion::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!Pot_Right.get()) Pot_Right = engine::ObjectRef(FindSceneObject("Scorpion_Pos_R"));
  if (!Pot_Left.get()) Pot_Left = engine::ObjectRef(FindSceneObject("Scorpion_Pos_L"));
  Move_Tweener.Kill();
  Move_Tweener.reset();
  isMoving = false;
  if (engine::GameObject* right = Pot_Right.get()) {
    engine::Vec3 p = right->transform().position();
    transform().SetPosition({p.x + 0.03f, p.y + 0.89f, p.z + kDepth});
    RightMovePos = p.x + 0.03f;
  }
  // Markers at x 2 and -2 give patrol ends at 2.03 and -2.03.
  if (engine::GameObject* left = Pot_Left.get()) LeftMovePos = left->transform().position().x - 0.03f;
  SetAnimation(Scorpion_AnimType::Start);
  StartIfActive("Watchdog", Watchdog());
}

void Obstacle_Scorpion::SetAnimation(Scorpion_AnimType type) {
  Hide({&Default_Anim, &Start_Anim, &Kill_Anim, &Hit_Anim});
  CurrentScorpionAnimType = type;
  switch (type) {
    case Scorpion_AnimType::Default: Show(Default_Anim, true); return;
    case Scorpion_AnimType::Start:
      Show(Start_Anim, true);
      AudioPlay_Manager::Scorpion_Appear();
      break;
    case Scorpion_AnimType::Kill:
      Show(Kill_Anim, true);
      AudioPlay_Manager::Scorpion_DisAppear();
      break;
    case Scorpion_AnimType::Hit:
      Show(Hit_Anim, true);
      AudioPlay_Manager::Scorpion_Hit();
      // A second bite 0.4 s after the first gets its own full second, so the earlier return is
      // dropped.
      StopRoutine(kReturn);
      break;
  }
  StartIfActive(kReturn, BackToDefault(type));
}

engine::Routine Obstacle_Scorpion::BackToDefault(Scorpion_AnimType from) {
  co_await engine::Seconds(kAnimTime);
  // A bite during the appear puts a return with `from` Hit in place of this one, which starts no
  // patrol; the watchdog then does.
  const bool startPatrol = from == Scorpion_AnimType::Start && CurrentScorpionAnimType == Scorpion_AnimType::Start &&
                           !Move_Tweener.IsActive();
  SetAnimation(Scorpion_AnimType::Default);
  if (startPatrol) MoveTo(true);
}

engine::Routine Obstacle_Scorpion::Watchdog() {
  while (gameObject().activeInHierarchy()) {
    co_await engine::Seconds(kWatchTime);
    if (!isMoving) MoveTo(true);
  }
}

void Obstacle_Scorpion::MoveTo(bool left) {
  if (!gameObject().activeInHierarchy()) {
    isMoving = false;
    Move_Tweener.Kill();
    Move_Tweener.reset();
    return;
  }
  isMoving = true;
  engine::Transform& t = transform();
  const engine::Vec3 p = t.position();
  // A leg takes 3 s whatever its length, and its end starts the opposite one.
  Move_Tweener = engine::Tweens::Move(t, {left ? LeftMovePos : RightMovePos, p.y, kDepth}, kLegTime)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this, left] { MoveTo(!left); });
  t.SetLocalScale({left ? 1.0f : -1.0f, 1, 1});
}

void Obstacle_Scorpion::OnCollisionEnter2D(engine::Collision2D& collision) {
  ::Bubble* bubble = BubbleEater::FallingBubble(collision);
  if (!bubble) return;
  Effect_BubbleDestroyed(bubble->transform(), bubble->CurrentBubbleType);
  // The count is tested before it is lowered: five bites take it from 5 to 0, and the sixth touch
  // starts the leave.
  if (Scorpion_HP <= 0) {
    Leave();
    return;
  }
  BubbleEater::TakeOut(*bubble);
  SetAnimation(Scorpion_AnimType::Hit);
  BubbleEater::Return(*bubble);
  --Scorpion_HP;
}

void Obstacle_Scorpion::Leave() {
  SetAnimation(Scorpion_AnimType::Kill);
  StartIfActive("Leave", GoneLater());
}

engine::Routine Obstacle_Scorpion::GoneLater() {
  // isMoving is not cleared here: while it is true, the watchdog starts no new leg during the
  // leave.
  Move_Tweener.Kill();
  BubbleEater::SetCollider(gameObject(), false);
  // Shorter than the 1 s after which SetAnimation brings the walk back, so the leave animation is
  // not replaced during this wait.
  co_await engine::Seconds(kLeaveTime);
  Scorpion_HP = kStartCount;
  BubbleEater::SetCollider(gameObject(), true);
  ReturnToPool();
}

void Obstacle_Scorpion::DestroyImmidiate() {
  Scorpion_HP = kStartCount;
  BubbleEater::SetCollider(gameObject(), true);  // a leave cut short left it off
  ReturnToPool();
}

void Obstacle_Scorpion::Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type) {
  BubblePopEffect::Show(bubble, type);
}
