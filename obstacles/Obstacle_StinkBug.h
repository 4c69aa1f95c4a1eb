#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;

/// The stink bug beside the shooter (marker O13); one at a time (flag isStinkBug, which the shot
/// queue clears, not the stink bug). The shot queue fires its forced shots and ends it with
/// DestroyObstacle.
class Obstacle_StinkBug : public FieldObstacle {
 public:
  enum class Stinik_AnimType { Shoot = 0, Start = 1, Gone = 2 };
  static constexpr float kAnimTime = 1.0f;
  static constexpr float kLeaveTime = 1.0f;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// States (children of the template).
  engine::ObjectRef Start_Anim, Shoot_Anim, Gone_Anim;
  /// The state shown last.
  Stinik_AnimType CurrentBeetleAnimType = Stinik_AnimType::Start;

  /// The start state and the appear sound; the pop-sequence manager found.
  void Init();
  /// Shows one state; the start and the leave play their sounds and turn to the shooting state 1 s later.
  void SetAnimation(Stinik_AnimType type);
  /// The leave (unless already shown) with its sound; returned 1 s later.
  void DestroyObstacle();
  /// The leave (unless already shown); returned at once.
  void DestroyImmidiate() override;

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  bool GoneShown() const;
  engine::Routine ShootLater();
  engine::Routine GoneLater();
};
