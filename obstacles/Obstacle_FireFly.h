#pragma once
#include "board/Bubble.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;

/// The firefly riding on a bubble (marker O12): it has no count and gives its host a colour drawn from
/// the board's colours (GamePlay_DestroyBubble::bubbleTypeList) 2 s after it arrives and at every
/// counted turn.
class Obstacle_FireFly : public ObstacleBase {
 public:
  static constexpr float kAppearTime = 2.0f;
  static constexpr float kPoppedTime = 2.0f;
  static constexpr float kEndTime = 0.5f;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// States (children of the template).
  engine::ObjectRef Appear_Anim, Change_Green_Anim, Change_Purple_Anim, Change_Yellow_Anim, Change_Red_Anim,
      DisAppear_Anim;
  /// The host bubble, set by the host right after Init.
  engine::Ref<Bubble> _bubble;

  /// The appear shown; 2 s later the first recolouring.
  void Init();
  void SetHost(Bubble* host) { _bubble = engine::Ref<Bubble>(host); }
  /// The recolouring: the host takes a colour drawn from the board's colours (possibly its own) and is
  /// redrawn, with the change state of that colour and its sound. Nothing without colours.
  void SetFireFly_HP();
  /// Its host was popped: the host forgets it, it moves under the pool's object, the disappear shown;
  /// returned 2 s later.
  void FireFlyObstacle_Destroy();
  /// Stage reset or swatter: the disappear with the die sound; 0.5 s later switched off and released
  /// through its host.
  void FireFlyObstacle_End();
  /// Its object switched off and released at once through its host.
  void DestroyImmidiate() override;

 private:
  void HideStates();
  void ReleaseThroughHost();
  engine::Routine FirstChange();
  engine::Routine EndLeave();
  engine::Routine ReturnLater(float delay);
};
