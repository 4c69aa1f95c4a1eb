#pragma once
#include "board/Define_GamePlay.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;
namespace engine {
class Transform;
struct Collision2D;
}

/// The beetle on the middle pot "Pot_3" that eats falling bubbles (marker O2); one at a time (flag
/// isBeetle). Its solid body meets the bubbles falling from the board: it eats 10 of them (no score for
/// them) and leaves when the next one touches it.
class Obstacle_Beetle : public CountedObstacle<10> {
 public:
  enum class Beetle_AnimType { Default = 0, Start = 1, Gone = 2, Hit = 3 };
  static constexpr float kLeaveTime = 0.5f;
  /// How long the appear, leave and bite animations stay before the idle one comes back.
  static constexpr float kAnimTime = 1.0f;

  /// Bubbles it may still eat.
  int Beetle_HP = kStartCount;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// Idle, appear, leave and bite.
  engine::ObjectRef Default_Anim, Start_Anim, Gone_Anim, Hit_Anim;
  /// The animation shown last.
  Beetle_AnimType CurrentBeetleAnimType = Beetle_AnimType::Default;

  /// The appear animation; the pop-sequence manager found.
  void Init();
  /// Shows the animation of `type` alone, with its sound; appear, leave and bite go back to idle 1 s
  /// later (a bite first cancels a pending return, so it keeps its full second).
  void SetAnimation(Beetle_AnimType type);
  /// A repeat marker: its appetite back to 10.
  void AddBeetle_HP() { Beetle_HP = kStartCount; }
  /// The leave animation, isBeetle cleared, the count back to 10, returned at once.
  void DestroyImmidiate() override;
  /// The pop effect of an eaten bubble.
  void Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 protected:
  /// The leave: its animation, the collider off, 0.5 s later isBeetle cleared, the count back to 10,
  /// the collider on and returned.
  void KillLeave() override { Leave(); }
  /// A falling bubble touches the beetle: eaten, or the beetle leaves when it has eaten its fill.
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

 private:
  void Leave();
  engine::Routine GoneLater();
  engine::Routine BackToDefault();
  /// isBeetle cleared and the count back to 10.
  void Reset();
};
