#pragma once
#include "board/Bubble.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;

/// The ladybug riding on a bubble (marker O8). It keeps no host field: its host is its parent object.
/// It leaves after 5 counted turns and changes nothing on its host.
class Obstacle_Ladybug : public ObstacleBase {
 public:
  static constexpr int kStartCount = 5;
  static constexpr float kAppearTime = 2.0f;
  static constexpr float kLeaveTime = 0.5f;
  static constexpr float kPoppedTime = 2.0f;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  int Ladybug_HP = kStartCount;
  /// States (children of the template).
  engine::ObjectRef Appear_Anim, Stay_Anim, Out_Anim, DisAppear_Anim;

  /// Count 5, the appear shown; 2 s later the stay.
  void Init();
  /// One turn: the count drops; at 0 or less it goes back to 5 and the ladybug leaves its host 0.5 s later.
  void SetLadybug_HP();
  /// Its host was popped: the host forgets it, it moves under the pool's object, the disappear shown;
  /// returned 2 s later.
  void LadyObstacle_Destroy();
  /// Stage reset or swatter: the disappear shown; released through its host 0.5 s later.
  void LadyObstacle_End();
  /// Released at once through its host (its parent); a ladybug no longer under a bubble stays.
  void DestroyImmidiate() override;

 private:
  void HideStates();
  void ReleaseThroughHost();
  engine::Routine StayLater();
  engine::Routine ReleaseLater(float delay);
  engine::Routine ReturnLater(float delay);
};
