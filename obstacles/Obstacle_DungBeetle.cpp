/*
 * Covers the two waiting shooter bubbles with dung, and gives them their own pictures back when
 * the beetle goes. One routine plays the arrival in three timed steps and updates flags on the
 * shoot manager and the pop-sequence manager, which hold up the queue and mark the beetle as
 * present. A leave must first end an arrival still running, then restore the bubbles, then wait
 * for its picture before returning to the pool. DestroyImmidiate takes the same steps without the
 * wait.
 */
#include "obstacles/Obstacle_DungBeetle.h"

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ItemManager.h"

namespace {

using GPD = GamePlayDatas;

/// The bubble when it still waits in the shot queue: spawned, not fired and not on the board.
Bubble* QueueBubble(const engine::Ref<Bubble>& ref) {
  Bubble* b = ref.get();
  // A board column of 0 or more means the bubble has already been placed, so its picture is no
  // longer the beetle's to change.
  if (!b || b->isShoot || b->PosX >= 0) return nullptr;
  // The reference can still point at a bubble that has gone back to the pool, so being non-null is
  // not enough.
  if (!engine::Pools::Get(Bubble::kPoolName).IsSpawned(b->gameObject())) return nullptr;
  return b;
}

/// Puts a dung object over a bubble, a little in front of it.
void Over(const engine::ObjectRef& dung, Bubble* b) {
  engine::GameObject* o = dung.get();
  if (!o || !b) return;
  engine::Vec3 p = b->transform().position();
  // A smaller z lies nearer the viewer: for a bubble at z -2 the dung sits at -2.5.
  o->transform().SetPosition({p.x, p.y, p.z - 0.5f});
}

}  // namespace

void Obstacle_DungBeetle::Init() {
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  DungBeetleObstacle_Start();
}

void Obstacle_DungBeetle::DungBeetle_Anim_Init() {
  Hide({&Appear_Anim, &Start_Anim, &Idle_Anim, &Out_Anim, &DisAppear_Anim, &ReadyBubble_Anim, &ChangeBubble_Anim});
}

void Obstacle_DungBeetle::DungBeetleObstacle_Start() {
  if (GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager"))
    shoot->isDungBeetle_Start = true;
  // Set before the routine starts, because StopArrival does nothing unless this flag is on.
  arriving_ = true;
  DungBeetle_Anim_Init();
  Show(Appear_Anim, true);
  StopRoutine("Arrive");
  StartIfActive("Arrive", Arrive());
}

// The steps end 1.5 s, 2 s and 3 s after the start. The beetle counts as present from 2 s, but
// arriving_ and the hold on the queue last until 3 s, so a leave in that final second still has to
// go through StopArrival.
engine::Routine Obstacle_DungBeetle::Arrive() {
  co_await engine::Seconds(kAppearTime);
  DungBeetle_Anim_Init();
  Show(Start_Anim, true);

  co_await engine::Seconds(kStartTime);
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (shoot) {
    // The dung objects are placed before they are shown, so that they do not appear at an old
    // position first.
    Over(ReadyBubble_Anim, QueueBubble(shoot->mReadyBubble));
    Over(ChangeBubble_Anim, QueueBubble(shoot->mChangeBubble));
  }
  Show(ChangeBubble_Anim, true);
  Show(ReadyBubble_Anim, true);
  AudioPlay_Manager::DungBeetle_DungStart();
  DungOnShooter();
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) {
    d->isDungBeetle = true;
    d->isDungBeetle_Animationing = false;
  }

  co_await engine::Seconds(kDungTime);
  DungBeetle_Anim_Init();
  Show(Idle_Anim, true);
  arriving_ = false;
  shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (shoot) shoot->isDungBeetle_Start = false;
  // Applied a second time because the bubbles in the queue may have been redrawn or replaced
  // during the last second.
  DungOnShooter();
  // A stage that was won or lost during the arrival must keep its result and not be set back to
  // ready.
  if (GPD::CURRENT_STATE != GPD::STATE_SUCCESS && GPD::CURRENT_STATE != GPD::STATE_FAILED)
    GPD::CURRENT_STATE = GPD::STATE_READY;
}

void Obstacle_DungBeetle::DungOnShooter() {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (!shoot) return;
  // Both entries can be the same bubble when only one is left; setting the same sprite twice does
  // no harm.
  for (Bubble* b : {QueueBubble(shoot->mReadyBubble), QueueBubble(shoot->mChangeBubble)})
    if (b && b->BubbleImg) b->BubbleImg->SetSprite(kDungSprite);
}

void Obstacle_DungBeetle::RestoreShooter(bool next) {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (!shoot) return;
  Bubble* ready = QueueBubble(shoot->mReadyBubble);
  Bubble* change = next ? QueueBubble(shoot->mChangeBubble) : nullptr;
  if (change == ready) change = nullptr;  // one bubble left: the same bubble, restored once
  for (Bubble* b : {ready, change}) {
    if (!b) continue;
    // SetBubbleImg redraws the bubble from its own data, so the dung sprite needs no saved
    // original to undo it.
    b->SetBubbleImg();
    b->transform().SetLocalPosition({0, 0, -2});
  }
}

void Obstacle_DungBeetle::StopArrival() {
  // Without a running arrival the flags are left alone, so an ordinary leave does not touch the
  // queue hold.
  if (!arriving_) return;
  arriving_ = false;
  StopRoutine("Arrive");
  if (GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager"))
    shoot->isDungBeetle_Start = false;
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
    d->isDungBeetle_Animationing = false;
}

// Unlike StopArrival, this clears both marks whether or not the arrival was still running.
void Obstacle_DungBeetle::ClearFlags() {
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble")) {
    d->isDungBeetle = false;
    d->isDungBeetle_Animationing = false;
  }
}

void Obstacle_DungBeetle::SetDungBeetle_HP() {
  if (!CountDown(DungBeetle_HP)) return;
  if (GamePlay_DestroyBubble* d = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble"))
    d->isDungBeetle = false;
  DungBeetleObstacle_Out();
}

void Obstacle_DungBeetle::DungBeetle_DungOut() {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  engine::GameObject* splash = Dung_Out.get();
  Bubble* shot = shoot ? shoot->mReadyBubble.get() : nullptr;
  if (!splash || !shot) return;
  engine::Vec3 p = shot->transform().position();
  splash->transform().SetPosition({p.x, p.y, p.z - 0.5f});
  splash->SetActive(true);
  // Restarts the timer for a new splash: with landings at 0 s and 0.3 s it is hidden at 0.8 s, not
  // at 0.5 s.
  StopRoutine("Splash");
  StartIfActive("Splash", HideSplashLater());
}

engine::Routine Obstacle_DungBeetle::HideSplashLater() {
  co_await engine::Seconds(kSplashTime);
  Show(Dung_Out, false);
}

void Obstacle_DungBeetle::DestroyObstacle() {
  StopArrival();
  ClearFlags();
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  GamePlay_ItemManager* items = shoot ? shoot->gamePlay_ItemManager.get() : nullptr;
  GamePlay_EffectManager* fx = shoot ? shoot->gamePlay_EffectManager.get() : nullptr;
  // The glow is spawned only if none exists, so a second one is not laid over it.
  if (items && items->isUsingLongGuide && fx && !fx->LongGuideLine_Effect.get()) fx->LongGuideLine_Effect_Spawn();
  DungBeetle_HP = kStartCount;
  DungBeetleObstacle_End();
}

void Obstacle_DungBeetle::DungBeetleObstacle_Out() {
  Leave(Out_Anim, kOutTime);
  AudioPlay_Manager::DungBeetle_Die();
}

void Obstacle_DungBeetle::DungBeetleObstacle_End() {
  Leave(DisAppear_Anim, kEndTime);
  AudioPlay_Manager::DungBeetle_DisAppear();
}

void Obstacle_DungBeetle::Leave(const engine::ObjectRef& state, float delay) {
  // A leave while the arrival still runs ends it, so that it neither holds the shot queue nor puts
  // the dung back on.
  StopArrival();
  DungBeetle_Anim_Init();
  Show(state, true);
  RestoreShooter(true);
  StartIfActive("Leave", GoneLater(delay));
}

engine::Routine Obstacle_DungBeetle::GoneLater(float delay) {
  co_await engine::Seconds(delay);
  DungBeetle_Anim_Init();
  // The splash is not among the objects DungBeetle_Anim_Init hides, so it has to be hidden
  // separately before the object is reused.
  Show(Dung_Out, false);
  ReturnToPool();
}

void Obstacle_DungBeetle::DestroyImmidiate() {
  StopArrival();
  ClearFlags();
  DungBeetle_HP = kStartCount;
  DungBeetle_Anim_Init();
  Show(Dung_Out, false);
  Show(DisAppear_Anim, true);
  RestoreShooter(false);
  ReturnToPool();
}
