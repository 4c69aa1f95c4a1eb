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

/// A dragonfly that crosses the board and swallows a shot (marker O18, four of them); it has no count.
/// It hovers for its first second. Its flight and its contact with shots are still to come.
class Obstacle_DragonFly : public FieldObstacle {
 public:
  enum class Fly_AnimType { Start = 0, Kill = 1, Move = 2 };
  static constexpr float kHoverTime = 1.0f;
  static constexpr float kKillTime = 0.5f;

  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  float m_fDeltaPower_X = 1.0f;
  engine::Vec3 m_vStartPos{};
  bool m_bIsWaveOn = false;
  int m_iDir = -1;
  float angle = 0.0f;
  int Direction_int = 0;
  engine::ObjectRef Start_Anim, Move_Anim, Kill_Anim;

  /// The start state (1 s later the move state), a random direction, the current local position kept
  /// as the start.
  void Init();
  void SetAnimation(Fly_AnimType type);
  /// The kill state; 0.5 s later returned to the pool.
  void Kill_Fly();
  void DestroyObstacle() { Kill_Fly(); }
  void FlyObstacle_End() { Kill_Fly(); }
  /// The kill state, returned at once.
  void DestroyImmidiate() override;
  /// The pop effect of a swallowed shot.
  void Effect_BubbleDestroyed(engine::Transform& bubble, Define_GamePlay::BubbleType type);

 protected:
  void KillLeave() override;

 private:
  engine::Routine MoveLater();
  engine::Routine ReturnLater();
};
