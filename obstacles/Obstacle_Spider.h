#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "obstacles/ObstacleBase.h"

/// The spider that drops onto the bubble of its marker (marker O7) and hangs there until its bubble
/// leaves the board. Its drop and web are still to come; here is its dying, which the
/// board calls when it clears or drops the bubble.
class Obstacle_Spider : public ObstacleBase {
 public:
  void Init() {}
  /// Animation objects (children of the template): "Appear_Anim", "OpenLine_Anim", "Default_Anim",
  /// "Died_Anim"; found by name when empty.
  engine::ObjectRef Appear_Anim, OpenLine_Anim, Default_Anim, Died_Anim;
  /// The running drop tween, or none.
  engine::TweenRef Appear;

  /// Stops the drop and its routines, shows only the dying animation and, 1 s later, hides its
  /// animation objects, puts the drop's object back at its starting height and returns to the pool.
  void SetSpiderDied_Anim();
  /// The spider ends with its bubble, not with the stage reset's sweep: nothing.
  void DestroyImmidiate() override {}

 private:
  engine::Routine Died();
  void FindAnims();
};
