#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "obstacles/ObstacleBase.h"

/// A moth that flies to a new spot over the board after every shot (marker O14); it stays until the
/// swatter or the stage reset.
class Obstacle_Moth : public FieldObstacle {
 public:
  static constexpr float kAppearTime = 0.3f;
  static constexpr float kLeaveTime = 0.5f;
  static constexpr float kFlightTime = 0.8f;
  /// The flight's targets in hundredths of a world unit: lo <= value < hi.
  static constexpr int kTargetXLo = -160, kTargetXHi = 170;
  static constexpr int kTargetYLo = 130, kTargetYHi = 340;

  /// The running flight, or none.
  engine::TweenRef Moth_Tweener;
  /// The instance's serial number in the pool (1 for the first moth made); gives it its own depth.
  int Moth_Depth = 0;
  engine::ObjectRef Appear_Anim, DisAppear_Anim, Stay_Anim, Move_Anim;

  /// Its serial number read from its object name; a flight left from an earlier use ended; the appear
  /// state, 0.3 s later the stay state.
  void Init();
  /// After a shot: a running flight ended where the moth is, the move state, and a 0.8 s straight
  /// flight to a random spot over the board at its own depth; the stay state when it arrives.
  void Move_Start();
  /// The depth of this instance: -2 × `Moth_Depth` - 230.
  float Depth() const { return -2.0f * static_cast<float>(Moth_Depth) - 230.0f; }
  /// States hidden; under the pool's object and returned at once.
  void DestroyImmidiate() override;

 protected:
  /// The disappear state and the leave sound; 0.5 s later states hidden, under the pool's object and
  /// returned.
  void KillLeave() override;

 private:
  void HideStates();
  engine::Routine StayLater();
  engine::Routine GoneLater();
};
