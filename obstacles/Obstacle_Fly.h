#pragma once
#include "board/Define_GamePlay.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_ShootManager;
namespace engine {
class Transform;
}

/// A fly over the board that swallows a shot (marker O1); it has no count. Its flight and its contact
/// with shots are still to come.
class Obstacle_Fly : public FieldObstacle {
 public:
  enum class Fly_AnimType { Start = 0, Kill = 1, Hit = 2 };
  static constexpr float kKillTime = 0.5f;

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
  engine::ObjectRef Start_Anim, Kill_Anim, Hit_Anim;

  /// The appear sound and state, a random direction, the current local position kept as the start.
  void Init();
  void SetAnimation(Fly_AnimType type);
  /// The kill state; `delay` seconds later returned to the pool.
  void Kill_Fly(float delay);
  /// The leave without the hit sound.
  void DestroyObstacle() { Kill_Fly(kKillTime); }
  void FlyObstacle_End() { Kill_Fly(kKillTime); }
  /// The kill state, returned at once.
  void DestroyImmidiate() override;
  /// The pop effect of a swallowed shot.
  void Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 protected:
  /// A new instance starts again at its first frame (so its appear sound plays twice).
  void Start() override { Init(); }
  /// The hit sound and the kill.
  void KillLeave() override;

 private:
  engine::Routine ReturnLater(float delay);
};
