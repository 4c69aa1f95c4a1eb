#pragma once
#include "board/Bubble.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;

/// The mite riding on a bubble (marker O16); at its sixth counted turn its host becomes the black
/// block O41 and, 1 s later, a fresh mite lands on a random rider candidate while this one goes back
/// to the pool.
class Obstacle_Mite : public ObstacleBase {
 public:
  static constexpr int kStartCount = 6;
  static constexpr float kNumberTime = 0.2f;
  static constexpr float kJumpTime = 1.0f;
  static constexpr float kPoppedTime = 0.5f;
  static constexpr float kEndTime = 1.0f;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  int Mite_HP = kStartCount;
  /// State and count numbers (children of the template).
  engine::ObjectRef Out_Anim;
  engine::ObjectRef Mite_6, Mite_5, Mite_4, Mite_3, Mite_2, Mite_1, Mite_0;
  /// The host bubble, set by the host right after Init.
  engine::Ref<Bubble> _bubble;

  /// Count 6; 0.2 s later the count's number shown.
  void Init();
  void SetHost(Bubble* host) { _bubble = engine::Ref<Bubble>(host); }
  /// One turn: the count drops and shows 5 to 1 with the count sound; at 0 the host becomes the block
  /// O41 (keeping its mite flag, losing its link) and the jump starts.
  void SetMite_HP();
  /// Its host was popped: the host forgets it and it moves under the pool's object; returned 0.5 s later.
  void MiteObstacle_Destroy();
  /// Stage reset or swatter: the out shown with the die sound; released through its host 1 s later.
  void MiteObstacle_End();
  /// The out shown, released at once through its host.
  void DestroyImmidiate() override;

 private:
  void HideStates();
  void ShowNumber(int count);
  void ReleaseThroughHost();
  engine::Routine NumberLater();
  engine::Routine Jump();
  engine::Routine EndLeave();
  engine::Routine ReturnLater(float delay);
};
