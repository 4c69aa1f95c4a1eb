#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

class GamePlay_GameClearManager;
class GamePlay_ScoreManager;

/// The bee of a bee bubble on its way to the goal picture (on the bee's goal-animation object). Freed
/// by the floating drop, it grows, flies to the goal picture "Goal_Img_Port" (or grows and shrinks in
/// place without one) and arrives 1.8 s later: 500 points and one goal achieved.
class Bee_Bubble : public engine::Component {
 public:
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_ScoreManager> gamePlay_ScoreManager;
  /// The sparkle that goes with the flight.
  engine::ObjectRef Bee_Effect;

  /// Starts the flight with the sparkle of variant `type` (1, 2 or 3).
  void MoveTo_TargetUI(int type);
  /// The last leg: the move to the goal picture with the grow and shrink.
  void Start_Scale_Increase();
  /// The shrink to nothing that ends the flight.
  void Tween_Scale();
  /// The arrival: points, goal counters, the end checks, the bee and its sparkle back to the pool.
  void Tween_End();

 private:
  engine::Routine Flight();
};
