#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;

/// The flybug sitting on the swap control "Translate_Bubble" (marker O6) for 5 turns; one at a time
/// (flag isFlybug, under which the shot queue refuses the swap).
class Obstacle_Flybug : public CountedObstacle<5> {
 public:
  static constexpr float kAppearTime = 0.5f;
  static constexpr float kLeaveTime = 0.5f;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// Turns left.
  int Flybug_HP = kStartCount;
  /// States (children of the template).
  engine::ObjectRef Appear_Anim, Stay_Anim, DisAppear_Anim;
  /// The swap control, found by name when empty.
  engine::ObjectRef Translate_BT;

  /// The pop-sequence manager and the swap control found, then the start.
  void Init();
  /// Placed on the swap control at (0.2, 0.2, -0.1) from it; appears, and stays 0.5 s later.
  void FlyObstacle_Start();
  /// A repeat marker: the count back to 5.
  void AddFlybug_HP() { Flybug_HP = kStartCount; }
  /// One turn: the count drops; at 0 or less isFlybug cleared, the count back to 5, and it leaves.
  void SetFlybug_HP();
  /// isFlybug cleared, the count back to 5, and it leaves.
  void DestroyObstacle();
  /// The leave: the disappear state and sound; returned 0.5 s later.
  void FlybugObstacle_End();
  /// isFlybug cleared, the count back to 5, all states hidden, returned at once.
  void DestroyImmidiate() override;

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  void ClearFlag();
  void ShowOnly(const engine::ObjectRef& state);
  engine::Routine StayLater();
  engine::Routine GoneLater();
};
