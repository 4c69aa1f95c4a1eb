#pragma once
#include "board/Define_GamePlay.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_DestroyBubble;
namespace engine {
class Transform;
struct Collision2D;
}

/// A scorpion above the pots that walks to and fro between "Scorpion_Pos_L" and "Scorpion_Pos_R" and
/// eats falling bubbles (marker O4); one per marker. It eats 5 (no score for them) and leaves when the
/// next one touches it.
class Obstacle_Scorpion : public CountedObstacle<5> {
 public:
  enum class Scorpion_AnimType { Default = 0, Start = 1, Kill = 2, Hit = 3 };
  static constexpr float kLeaveTime = 0.5f;
  /// How long the appear, leave and bite animations stay before the walk comes back.
  static constexpr float kAnimTime = 1.0f;
  /// One patrol leg from end to end.
  static constexpr float kLegTime = 3.0f;
  /// How often the watchdog checks that a patrol runs.
  static constexpr float kWatchTime = 1.1f;
  /// The walking depth (world z).
  static constexpr float kDepth = -5.0f;

  /// Bubbles it may still eat.
  int Scorpion_HP = kStartCount;
  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  /// Walk, appear, leave and bite.
  engine::ObjectRef Default_Anim, Start_Anim, Kill_Anim, Hit_Anim;
  /// A patrol leg is under way.
  bool isMoving = false;
  /// The animation shown last.
  Scorpion_AnimType CurrentScorpionAnimType = Scorpion_AnimType::Default;
  /// The scene markers "Scorpion_Pos_R" and "Scorpion_Pos_L".
  engine::ObjectRef Pot_Right, Pot_Left;
  /// World x of the two patrol ends.
  float LeftMovePos = 0.0f, RightMovePos = 0.0f;
  /// The running patrol leg, or none.
  engine::TweenRef Move_Tweener;

  /// The managers and markers found; a leg left from an earlier life killed; placed at the right marker
  /// plus (0.03, 0.89, -5) with the patrol ends 0.03 outside the markers; the appear animation and the
  /// watchdog.
  void Init();
  /// Shows the animation of `type` alone, with its sound; appear, leave and bite go back to the walk 1 s
  /// later (a bite first cancels a pending return). The end of the appear starts the patrol.
  void SetAnimation(Scorpion_AnimType type);
  /// The count back to 5, returned at once.
  void DestroyImmidiate() override;
  /// The pop effect of an eaten bubble.
  void Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 protected:
  /// The leave: its animation, the patrol killed, the collider off, 0.5 s later the count back to 5,
  /// the collider on and returned.
  void KillLeave() override { Leave(); }
  /// A falling bubble touches the scorpion: eaten, or the scorpion leaves when it has eaten its fill.
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

 private:
  void Leave();
  engine::Routine GoneLater();
  engine::Routine BackToDefault(Scorpion_AnimType from);
  engine::Routine Watchdog();
  /// A patrol leg towards the left or the right end; none on an inactive scorpion.
  void MoveTo(bool left);
};
