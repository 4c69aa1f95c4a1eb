#pragma once
#include "board/Define_GamePlay.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;
namespace engine {
class Transform;
}

/// A scorpion above the pots, between "Scorpion_Pos_L" and "Scorpion_Pos_R", that eats falling
/// bubbles (marker O4); one per marker. Its patrol, its eating and its animations are still to come.
class Obstacle_Scorpion : public CountedObstacle<5> {
 public:
  static constexpr float kLeaveTime = 0.5f;

  /// Bubbles it may still eat.
  int Scorpion_HP = kStartCount;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// A patrol leg is under way.
  bool isMoving = false;
  /// The scene markers "Scorpion_Pos_R" and "Scorpion_Pos_L".
  engine::ObjectRef Pot_Right, Pot_Left;
  /// World x of the two patrol ends.
  float LeftMovePos = 0.0f, RightMovePos = 0.0f;
  /// The running patrol leg, or none.
  engine::TweenRef Move_Tweener;

  /// The managers and markers found; a leg left from an earlier life killed; placed at the right marker
  /// plus (0.03, 0.89, -5) with the patrol ends 0.03 outside the markers; the appear sound.
  void Init();
  /// The count back to 5, returned at once.
  void DestroyImmidiate() override;
  /// The pop effect of an eaten bubble.
  void Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 protected:
  /// The leave sound, its leg killed; 0.5 s later the count back to 5 and returned.
  void KillLeave() override;

 private:
  engine::Routine GoneLater();
};
