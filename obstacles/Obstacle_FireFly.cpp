/*
 * Recolours the bubble that a firefly rides on and takes the firefly away again. After the appear
 * state a timer triggers the first recolouring, and later calls to SetFireFly_HP repeat it. The
 * link runs both ways, and the host's side is checked before it is changed, since the bubble may
 * meanwhile carry another rider or none. A popped host is unlinked and the firefly returns itself
 * to the pool; the other leaves keep the link, because they release through the host.
 */
#include "obstacles/Obstacle_FireFly.h"

#include "board/GamePlay_DestroyBubble.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "shell/sound/AudioPlay_Manager.h"

using BubbleType = Define_GamePlay::BubbleType;

void Obstacle_FireFly::HideStates() {
  Hide({&Appear_Anim, &Change_Green_Anim, &Change_Purple_Anim, &Change_Yellow_Anim, &Change_Red_Anim,
        &DisAppear_Anim});
}

void Obstacle_FireFly::ReleaseThroughHost() {
  // Only a host that still carries this very firefly is released.
  if (Bubble* host = _bubble.get(); host && host->FireFly_Transform.get() == &gameObject()) host->DespawnFireFlyBubble();
}

void Obstacle_FireFly::Init() {
  FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  HideStates();
  Show(Appear_Anim, true);
  StartIfActive("FirstChange", FirstChange());
}

engine::Routine Obstacle_FireFly::FirstChange() {
  co_await engine::Seconds(kAppearTime);
  HideStates();
  SetFireFly_HP();
}

void Obstacle_FireFly::SetFireFly_HP() {
  GamePlay_DestroyBubble* destroyer = FindIfEmpty(gamePlay_DestroyBubble, "GamePlay_DestroyBubble");
  if (!destroyer || destroyer->bubbleTypeList.empty()) return;
  const auto& colours = destroyer->bubbleTypeList;
  // The upper bound is exclusive: with four colours the draw gives an index from 0 to 3. The empty
  // list was ruled out above, so there is at least one entry to pick.
  BubbleType colour = colours[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colours.size())))];
  // The host is redrawn without its rider, then takes it back where it sits; a bubble that no longer
  // carries this firefly (popped, gone to the pool) is left alone.
  Bubble* host = _bubble.get();
  if (!host || host->FireFly_Transform.get() != &gameObject()) return;
  {
    // The order matters: the firefly is moved away and unlinked before SetBubbleImg, and linked
    // and parented again only after the redraw.
    MoveUnderPool();
    host->FireFly_Transform.reset();
    host->CurrentBubbleType = colour;
    host->SetBubbleImg();
    host->FireFly_Transform = engine::ObjectRef(&gameObject());
    transform().SetParent(&host->transform());
    host->isFireFly = true;
  }
  HideStates();
  switch (colour) {
    case BubbleType::Green_Bubble: Show(Change_Green_Anim, true); break;
    case BubbleType::Purple_Bubble: Show(Change_Purple_Anim, true); break;
    case BubbleType::Red_Bubble: Show(Change_Red_Anim, true); break;
    case BubbleType::Yellow_Bubble: Show(Change_Yellow_Anim, true); break;
    default: break;
  }
  AudioPlay_Manager::FireFly_ChangeColor();
}

void Obstacle_FireFly::FireFlyObstacle_Destroy() {
  // Stops a pending first change too. For a host popped at 1.5 s, that routine would hide the
  // disappear state at 2 s, although it is meant to show until 3.5 s.
  StopAllRoutines();
  // The popped host forgets its rider, so that its own reset does not cut the leave short.
  if (Bubble* host = _bubble.get())
    if (host->FireFly_Transform.get() == &gameObject()) host->FireFly_Transform.reset();
  MoveUnderPool();
  HideStates();
  Show(DisAppear_Anim, true);
  StartIfActive("Leave", ReturnLater(kPoppedTime));
}

// The host link stays in place here, because ReleaseThroughHost needs it 0.5 s later.
void Obstacle_FireFly::FireFlyObstacle_End() {
  StopAllRoutines();
  HideStates();
  Show(DisAppear_Anim, true);
  AudioPlay_Manager::FireFly_Die();
  StartIfActive("Leave", EndLeave());
}

engine::Routine Obstacle_FireFly::EndLeave() {
  co_await engine::Seconds(kEndTime);
  HideStates();
  gameObject().SetActive(false);
  ReleaseThroughHost();
}

void Obstacle_FireFly::DestroyImmidiate() {
  HideStates();
  gameObject().SetActive(false);
  ReleaseThroughHost();
}

engine::Routine Obstacle_FireFly::ReturnLater(float delay) {
  co_await engine::Seconds(delay);
  HideStates();
  ReturnToPool();
}
