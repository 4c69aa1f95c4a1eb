#pragma once
#include "board/Define_GamePlay.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/CircleCollider2D.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_ShootManager;
namespace engine {
class Collider2D;
class Transform;
}

/// A dragonfly that crosses the board and swallows a shot (marker O18, four of them); it has no count.
/// It hovers for its first second, then flies in a wave like the fly.
class Obstacle_DragonFly : public FieldObstacle {
 public:
  enum class Fly_AnimType { Start = 0, Kill = 1, Move = 2 };
  static constexpr float kHoverTime = 1.0f;
  static constexpr float kKillTime = 0.5f;
  /// Radius of the trigger that meets shots.
  static constexpr float kColliderRadius = 0.35f;

  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  float m_fDeltaPower_X = 1.0f;
  engine::Vec3 m_vStartPos{};
  bool m_bIsWaveOn = false;
  int m_iDir = -1;
  float angle = 0.0f;
  int Direction_int = 0;
  /// The trigger that meets shots (template).
  engine::CircleCollider2D* mCircleCollider2D = nullptr;
  engine::ObjectRef Start_Anim, Move_Anim, Kill_Anim;

  /// The start state (1 s later the move state), a random direction, the current local position kept
  /// as the start; it hovers until the move state, also when it is a reused instance.
  void Init();
  void SetAnimation(Fly_AnimType type);
  /// The kill state; 0.5 s later the collider on and returned to the pool.
  void Kill_Fly();
  void DestroyObstacle() { Kill_Fly(); }
  void FlyObstacle_End() { Kill_Fly(); }
  /// The kill state, the collider on, returned at once.
  void DestroyImmidiate() override;
  /// The pop effect of a swallowed shot.
  void Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 protected:
  void KillLeave() override;
  /// The wave flight while it is on.
  void Update() override;
  /// A shot in flight is swallowed (a fireball passes); the dragonfly dies, hovering or flying.
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine MoveLater();
  engine::Routine ReturnLater();
  void ColliderOn();
};
