#pragma once
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "obstacles/ObstacleBase.h"

/// A moth that flies to a new spot over the board after every shot (marker O14); it stays until the
/// swatter or the stage reset. Its flight and its animations are still to come.
class Obstacle_Moth : public FieldObstacle {
 public:
  static constexpr float kLeaveTime = 0.5f;

  /// The running flight, or none.
  engine::TweenRef Moth_Tweener;
  /// The instance's serial number in the pool (1 for the first moth made); gives it its own depth.
  int Moth_Depth = 0;

  /// Its serial number read from its object name; a flight left from an earlier use ended.
  void Init();
  /// The flight after a shot; still to come.
  void Move_Start() {}
  /// Under the pool's object and returned at once.
  void DestroyImmidiate() override;

 protected:
  /// The leave sound; 0.5 s later under the pool's object and returned.
  void KillLeave() override;

 private:
  engine::Routine GoneLater();
};
