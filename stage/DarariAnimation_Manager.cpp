/*
 * Turns requests for a character pose into animator triggers and remembers the last kind, so that
 * a repeated request does not restart the animation. Both entry points go through Set3DAnimation;
 * SetAnimation additionally schedules the return from a throw on the next frame.
 */
#include "stage/DarariAnimation_Manager.h"

#include <string>

#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"

using AnimType = Darari::Darari_AnimType;

void DarariAnimation_Manager::Force_Start() {
  Set3DAnimation(AnimType::Default);
  Set3DAnimation(AnimType::Default);
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
}

void DarariAnimation_Manager::Force_End() {
  Set3DAnimation(AnimType::Default);
  Set3DAnimation(AnimType::Default);
}

void DarariAnimation_Manager::Set3DAnimation(AnimType type) {
  const int n = static_cast<int>(type);
  // Count is refused too: it is the number of kinds and has no animator state.
  if (n < 0 || n >= static_cast<int>(AnimType::Count)) {
    engine::Log::Error("DarariAnimation_Manager: no animation kind " + std::to_string(n));
    return;
  }
  // Written whatever the in-game log switch says.
  engine::Log::Info("ingame", "Set animation state : " + std::string(Darari::Name(CurrentDarariAnimType)) + " -> " +
                                  std::string(Darari::Name(type)));
  if (type == CurrentDarariAnimType) return;
  CurrentDarariAnimType = type;
  // The animator is looked up late, so a component created without one still works.
  if (!charAnimator) charAnimator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
  if (engine::Animator* animator = charAnimator.get()) animator->SetTrigger(Darari::Name(type));
}

void DarariAnimation_Manager::SetAnimation(AnimType type) {
  Set3DAnimation(type);
  if (type != AnimType::Throw) return;
  CurrentDarariAnimType = AnimType::Throw;
  const GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  // Without a shoot manager the count is 0, which selects Bubbles5; 5 left also does, 6 gives
  // Default.
  const int left = shoot ? shoot->BallsLeft() : 0;
  StartRoutine(ReturnDefaultAnimation(left < 6 ? AnimType::Bubbles5 : AnimType::Default));
}

engine::Routine DarariAnimation_Manager::ReturnDefaultAnimation(AnimType type) {
  co_await engine::NextFrame();
  Set3DAnimation(type);
}
