#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_GameClearManager;

/// The spider that drops onto the bubble of its marker (marker O7) and hangs there until its bubble
/// leaves the board: it drops in (the play state held at STATE_CHANGING), opens its web for a frame,
/// then sits, runs the clear checks and gives the play back; it dies when its bubble goes.
class Obstacle_Spider : public ObstacleBase {
 public:
  static constexpr float kDropHeight = 10.0f;
  static constexpr float kDropTime = 0.5f;

  /// Animation objects (children of the template): "Appear_Anim", "OpenLine_Anim", "Default_Anim",
  /// "Died_Anim"; found by name when empty.
  engine::ObjectRef Appear_Anim, OpenLine_Anim, Default_Anim, Died_Anim;
  /// The running drop tween, or none.
  engine::TweenRef Appear;

  /// The drop: Appear_Anim from local height 10 to the spider's origin in 0.5 s (in-out-back), the play
  /// state STATE_CHANGING; at its end the web opens.
  void Init();
  /// The web opening, when the spider is still spawned; one frame later it sits.
  void SetSpiderOpenLine_Anim();
  /// Sits: the clear manager's Before_ClearCheck and Check_GameClear, then STATE_READY unless the
  /// stage has ended.
  void SetSpiderDefault_Anim();
  /// Stops the drop and its routines, shows only the dying animation and, 1 s later, hides its
  /// animation objects, puts the drop's object back at its starting height and returns to the pool.
  void SetSpiderDied_Anim();
  /// The spider ends with its bubble, not with the stage reset's sweep: nothing.
  void DestroyImmidiate() override {}

 private:
  engine::Routine Died();
  engine::Routine DefaultNextFrame();
  void FindAnims();
  void ShowOnly(const engine::ObjectRef& shown);

  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
};
