#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;

/// The flybug sitting on the swap control "Translate_Bubble" (marker O6) for 5 turns; one at a time
/// (flag isFlybug). Its animations are still to come.
class Obstacle_Flybug : public CountedObstacle<5> {
 public:
  static constexpr float kLeaveTime = 0.5f;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// Turns left.
  int Flybug_HP = kStartCount;
  /// The swap control, found by name when empty.
  engine::ObjectRef Translate_BT;

  /// The pop-sequence manager and the swap control found; placed on the control at (0.2, 0.2, -0.1).
  void Init();
  /// A repeat marker: the count back to 5.
  void AddFlybug_HP() { Flybug_HP = kStartCount; }
  /// One turn: the count drops; at 0 or less isFlybug cleared, the count back to 5, and it leaves.
  void SetFlybug_HP();
  /// isFlybug cleared, the count back to 5, and it leaves.
  void DestroyObstacle();
  /// isFlybug cleared, the count back to 5, returned at once.
  void DestroyImmidiate() override;

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  /// The leave sound; 0.5 s later returned.
  void FlybugObstacle_End();
  void ClearFlag();
  engine::Routine GoneLater();
};
