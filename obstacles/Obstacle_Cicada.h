#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_Canon_Top;
class GamePlay_DestroyBubble;

/// The cicada beside the cannon (marker O9) for 4 turns; one at a time (flag isCicada). Narrowing the
/// cannon's aim and its animations are still to come.
class Obstacle_Cicada : public CountedObstacle<4> {
 public:
  static constexpr float kOutTime = 1.0f;
  static constexpr float kEndTime = 0.5f;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<GamePlay_Canon_Top> gamePlay_Canon_Top;
  /// Turns left.
  int Cicada_HP = kStartCount;

  /// The pop-sequence manager and the cannon ("Canon_Top") found.
  void Init();
  /// A repeat marker: the count back to 4.
  void AddCicada_HP() { Cicada_HP = kStartCount; }
  /// One turn: the count drops; at 0 or less isCicada cleared, the count back to 4, and it leaves (1 s).
  void SetCicada_HP();
  /// isCicada cleared, the count back to 4, and it leaves (0.5 s).
  void DestroyObstacle();
  /// isCicada cleared, the count back to 4, returned at once.
  void DestroyImmidiate() override;

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  void ClearFlag();
  void LeaveAfter(float delay);
  engine::Routine GoneLater(float delay);
};
