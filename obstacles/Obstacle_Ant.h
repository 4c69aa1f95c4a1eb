#pragma once
#include "engine/Ref.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;

/// The ants that carry the outer pots "Pot_1" and "Pot_5" off the board (marker O3); one troop at a
/// time (flag isAnt). They count turns; carrying the pots away and back is still to come, so their
/// leave is a plain one for now.
class Obstacle_Ant : public CountedObstacle<4> {
 public:
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// The outer pots, found by name when empty.
  engine::ObjectRef Pot_Left, Pot_Right;
  /// Turns left.
  int Ant_HP = kStartCount;

  /// The pop-sequence manager and the pots found.
  void Init();
  /// A repeat marker: the count back to 4.
  void AddAnt_HP() { Ant_HP = kStartCount; }
  /// One turn: the count drops; at 0 or less it goes back to 4 and the ants leave.
  void SetAnt_HP();
  /// The disappear sound, the count back to 4, and the ants leave.
  void DestroyObstacle();
  /// The stage reset: the same as DestroyObstacle.
  void DestroyImmidiate() override { DestroyObstacle(); }

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  /// isAnt cleared, returned to the pool.
  void Leave();
};
