#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members
#include "stage/Darari.h"

class GamePlay_ShootManager;
namespace engine {
class Animator;
}

/// The shooter character (scene object "Darari_Set"): plays one animation kind at a time by firing the
/// animator trigger named like the kind; a kind set again fires nothing.
class DarariAnimation_Manager : public engine::Component {
 public:
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  /// The last kind set.
  Darari::Darari_AnimType CurrentDarariAnimType = Darari::Darari_AnimType::Default;
  /// The character's animation state machine.
  engine::Ref<engine::Animator> charAnimator;

  /// Stage start: back to `Default`; finds the shoot manager.
  void Force_Start();
  /// Stage end: back to `Default`.
  void Force_End();
  /// Plays `AnimType`; a `Throw` returns a frame later to `Bubbles5` with fewer than 6 shots left, else
  /// to `Default`.
  void SetAnimation(Darari::Darari_AnimType AnimType);
  /// Logs the change and fires the kind's trigger unless it is the current kind.
  void Set3DAnimation(Darari::Darari_AnimType AnimType);
  /// The last kind set.
  Darari::Darari_AnimType GetCurrentDarariAnim() const { return CurrentDarariAnimType; }

 private:
  /// Waits one frame, then sets `AnimType`.
  engine::Routine ReturnDefaultAnimation(Darari::Darari_AnimType AnimType);
};
