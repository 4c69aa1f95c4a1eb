#pragma once
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

/// A butterfly staying where its marker popped (marker O10); it flies away at the seventh shot after
/// it appeared. Its animations are still to come.
class Obstacle_Butterfly : public CountedObstacle<6> {
 public:
  static constexpr float kLeaveTime = 0.5f;

  /// Shots left.
  int Butterfly_HP = kStartCount;

  void Init() {}
  /// One shot: the count drops; at 0 or less it goes back to 6 and the butterfly leaves.
  void SetButterfly_HP();
  /// The count back to 6; under the pool's object and returned at once.
  void DestroyImmidiate() override;

 protected:
  /// The count back to 6, then the leave.
  void KillLeave() override;

 private:
  /// The leave sound; 0.5 s later under the pool's object and returned.
  void Leave();
  engine::Routine GoneLater();
};
