#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;
namespace engine {
class GameObject;
}

/// The ants that carry the outer pots off the board (marker O3); one troop at a time (flag isAnt).
/// They count turns; at the end of the count, on the swatter's message and on the stage reset the pots
/// fly back, spin once and settle, and the ants leave when the right pot has arrived.
///
/// The pots are the scene objects "Pot_1" and "Pot_5"; a scene without them gives its pot row's
/// "Hole_1" and "Hole_5". Their away, turning and resting places are kept relative to where each pot
/// rests in its scene (its local position when first found): the resting place is that position, and
/// the others lie where (-11, 0.8, 0) and (-3, 0.8, 0) lie from a rest at (-2.43, -0.01, 0), mirrored
/// for the right pot.
class Obstacle_Ant : public CountedObstacle<4> {
 public:
  /// How long the ant pair is shown after carrying the pots away.
  static constexpr float kPairTime = 6.0f;
  /// Each leg of the way back (two legs: 1 s).
  static constexpr float kLegTime = 0.5f;
  /// The left pot's places in a scene whose pot rests at kRest; the right pot's are mirrored.
  static constexpr engine::Vec3 kAway{-11.0f, 0.8f, 0.0f};
  static constexpr engine::Vec3 kTurn{-3.0f, 0.8f, 0.0f};
  static constexpr engine::Vec3 kRest{-2.43f, -0.01f, 0.0f};

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// The outer pots, found by name when empty.
  engine::ObjectRef Pot_Left, Pot_Right;
  /// The pair shown for ordinary pots and the one shown for target pots.
  engine::ObjectRef Ant_Left_normal, Ant_Right_normal;
  engine::ObjectRef Ant_Left_purple, Ant_Right_purple;
  /// Turns left.
  int Ant_HP = kStartCount;

  /// The pop-sequence manager and the pots found, then the pots carried away.
  void Init();
  /// The pair that matches the left pot's sprite shown (hidden again 6 s later) and both pots put at
  /// once at their away places.
  void AntObstacle_Start();
  /// A repeat marker: the count back to 4.
  void AddAnt_HP() { Ant_HP = kStartCount; }
  /// One turn: the count drops; at 0 or less it goes back to 4 and the pots come back.
  void SetAnt_HP();
  /// The disappear sound, the count back to 4 and the pots back.
  void DestroyObstacle();
  /// The stage reset: the same as DestroyObstacle, so the ants leave once the pots are home (1 s).
  void DestroyImmidiate() override { DestroyObstacle(); }

  /// A pot's place in its parent: `place` (kAway, kTurn or kRest) taken from `home` (where the pot
  /// rests), mirrored for the right pot.
  static engine::Vec3 PotPlace(engine::Vec3 home, engine::Vec3 place, bool right);
  /// Where the left and right pots rest.
  engine::Vec3 LeftHome() const { return leftHome_; }
  engine::Vec3 RightHome() const { return rightHome_; }

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  void FindPots();
  /// The two tween chains that bring the pots home; the ants leave when the right pot's ends.
  void PotsBack();
  /// The ant pair for the left pot's current sprite, or none.
  void ShowPair(bool on);
  engine::Routine HidePairLater();
  /// isAnt cleared, the count back to 4, returned to the pool; once per life.
  void Leave(int life);

  engine::Vec3 leftHome_{}, rightHome_{};
  /// Counts the lives of this instance, so that a late return chain of one life leaves the next alone.
  int life_ = 0;
  bool left_ = false;
};
