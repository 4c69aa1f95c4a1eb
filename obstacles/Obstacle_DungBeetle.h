#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;
class GamePlay_ShootManager;

/// The dung beetle over the two shooter bubbles (marker O15); one at a time (flags isDungBeetle and
/// isDungBeetle_Animationing). It counts turns from 4 (a repeat marker sets 5). Its arrival with the
/// dung on the shooter bubbles, the splash and its animations are still to come.
class Obstacle_DungBeetle : public CountedObstacle<4> {
 public:
  static constexpr int kRepeatCount = 5;
  static constexpr float kOutTime = 1.5f;
  static constexpr float kEndTime = 0.5f;

  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// Turns left.
  int DungBeetle_HP = kStartCount;

  /// The shot-queue and pop-sequence managers found.
  void Init();
  /// A repeat marker: the count set to 5.
  void AddDungBeetle_HP() { DungBeetle_HP = kRepeatCount; }
  /// One turn: the count drops; at 0 or less isDungBeetle cleared, the count back to 4, and it leaves
  /// (1.5 s).
  void SetDungBeetle_HP();
  /// The splash where a shot lands; still to come.
  void DungBeetle_DungOut() {}
  /// isDungBeetle cleared, the count back to 4, and it leaves (0.5 s).
  void DestroyObstacle();
  /// isDungBeetle cleared, the count back to 4, returned at once.
  void DestroyImmidiate() override;

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  /// isDungBeetle cleared; an arrival that never finished no longer holds the next dung beetle back.
  void ClearFlags();
  engine::Routine GoneLater(float delay);
};
