#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

/// A butterfly staying where its marker popped (marker O10); it flies away at the seventh shot after
/// it appeared.
class Obstacle_Butterfly : public CountedObstacle<6> {
 public:
  static constexpr float kAppearTime = 0.3f;
  static constexpr float kLeaveTime = 0.5f;

  /// Shots left.
  int Butterfly_HP = kStartCount;
  /// The appear state, also shown while it leaves; the stay state.
  engine::ObjectRef Appear_Anim, Stay_Anim;

  /// The appear state; 0.3 s later the stay state.
  void Init();
  /// One shot: the count drops; at 0 or less it goes back to 6 and the butterfly leaves. A shot while
  /// it leaves only lowers the fresh count.
  void SetButterfly_HP();
  /// The count back to 6, both states hidden; under the pool's object and returned at once.
  void DestroyImmidiate() override;

 protected:
  /// The count back to 6, then the leave.
  void KillLeave() override;

 private:
  /// The appear state and the leave sound; 0.5 s later both states hidden, the count back to 6, under
  /// the pool's object and returned.
  void Leave();
  engine::Routine StayLater();
  engine::Routine GoneLater();
};
