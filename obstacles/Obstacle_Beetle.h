#pragma once
#include "board/Define_GamePlay.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;
namespace engine {
class Transform;
}

/// The beetle on the middle pot "Pot_3" that eats falling bubbles (marker O2); one at a time (flag
/// isBeetle). Its eating and its animations are still to come.
class Obstacle_Beetle : public CountedObstacle<10> {
 public:
  static constexpr float kLeaveTime = 0.5f;

  /// Bubbles it may still eat.
  int Beetle_HP = kStartCount;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;

  /// The appear sound; the pop-sequence manager found.
  void Init();
  /// A repeat marker: its appetite back to 10.
  void AddBeetle_HP() { Beetle_HP = kStartCount; }
  /// isBeetle cleared, the count back to 10, returned at once (with its leave sound).
  void DestroyImmidiate() override;
  /// The pop effect of an eaten bubble.
  void Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 protected:
  /// The leave sound; 0.5 s later isBeetle cleared, the count back to 10 and returned.
  void KillLeave() override;

 private:
  void Gone();
  engine::Routine GoneLater();
};
