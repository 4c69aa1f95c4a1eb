#pragma once
#include "board/Bubble.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;

/// The mosquito riding on a bubble (marker O11); at its fourth counted turn its host becomes the black
/// block O41 and the mosquito leaves.
class Obstacle_Mosquito : public ObstacleBase {
 public:
  static constexpr int kStartCount = 4;
  static constexpr float kAppearTime = 2.0f;
  static constexpr float kZeroTime = 0.2f;
  static constexpr float kOutTime = 1.0f;
  static constexpr float kPoppedTime = 2.0f;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  int Mosquito_HP = kStartCount;
  /// States and count numbers (children of the template).
  engine::ObjectRef Appear_Anim, Out_Anim, DisAppear_Anim;
  engine::ObjectRef Mosquito_4, Mosquito_3, Mosquito_2, Mosquito_1, Mosquito_0;
  /// The host bubble, set by the host right after Init.
  engine::Ref<Bubble> _bubble;

  /// Count 4, the appear shown; 2 s later the idle sound and the count's number.
  void Init();
  void SetHost(Bubble* host) { _bubble = engine::Ref<Bubble>(host); }
  /// One turn: the count drops with the end sound and shows 3, 2, 1; at 0 the host becomes the block
  /// O41 and the mosquito leaves (0 shown, 0.2 s later its out, 1 s after that released).
  void SetMosquito_HP();
  /// Its host was popped: the host forgets it, it moves under the pool's object, die sound and
  /// disappear; returned 2 s later.
  void MosquitoObstacle_Destroy();
  /// Stage reset or swatter: 0 shown; 0.2 s later the disappear with the die sound; released 1 s later.
  void MosquitoObstacle_End();
  /// 0 and the disappear shown, released at once through its host.
  void DestroyImmidiate() override;

 private:
  void HideStates();
  void ShowNumber(int count);
  void ReleaseThroughHost();
  engine::Routine IdleLater();
  engine::Routine SpoiledLeave();
  engine::Routine EndLeave();
  engine::Routine ReturnLater(float delay);
};
