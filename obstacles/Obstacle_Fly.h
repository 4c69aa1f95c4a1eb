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

/// A fly over the board that swallows a shot (marker O1); it has no count. It flies in a wave from the
/// start of its life until a shot meets it.
class Obstacle_Fly : public FieldObstacle {
 public:
  enum class Fly_AnimType { Start = 0, Kill = 1, Hit = 2 };
  static constexpr float kKillTime = 0.5f;
  /// Radius of the trigger that meets shots.
  static constexpr float kColliderRadius = 0.35f;

  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  /// Horizontal speed, units per second.
  float m_fDeltaPower_X = 1.0f;
  /// Local position when started: the wave's middle line and the flying depth.
  engine::Vec3 m_vStartPos{};
  bool m_bIsWaveOn = false;
  /// +1 to the right, -1 to the left.
  int m_iDir = -1;
  /// Wave phase in degrees.
  float angle = 0.0f;
  /// 1 turned about the vertical axis (moving right), 0 unturned (moving left).
  int Direction_int = 0;
  /// The trigger that meets shots (template).
  engine::CircleCollider2D* mCircleCollider2D = nullptr;
  engine::ObjectRef Start_Anim, Kill_Anim, Hit_Anim;

  /// The appear sound and state, a random direction, the current local position kept as the start.
  void Init();
  void SetAnimation(Fly_AnimType type);
  /// The kill state; `delay` seconds later the collider on and returned to the pool.
  void Kill_Fly(float delay);
  /// The leave without the hit sound.
  void DestroyObstacle() { Kill_Fly(kKillTime); }
  void FlyObstacle_End() { Kill_Fly(kKillTime); }
  /// The kill state, the collider on, returned at once.
  void DestroyImmidiate() override;
  /// The pop effect of a swallowed shot.
  void Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 protected:
  /// A new instance starts again at its first frame (so its appear sound plays twice).
  void Start() override { Init(); }
  /// The wave flight while it is on.
  void Update() override;
  /// A shot in flight is swallowed (a fireball passes); the fly dies.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// The hit sound and the kill.
  void KillLeave() override;

 private:
  engine::Routine ReturnLater(float delay);
  void ColliderOn();
};
