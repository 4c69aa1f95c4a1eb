#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "obstacles/ObstacleBase.h"

class GamePlay_Canon_Top;
class GamePlay_DestroyBubble;

/// The cicada beside the cannon (marker O9) for 4 turns; one at a time (flag isCicada). It blocks one
/// side of the cannon's aim, drawn anew for every new cicada: side 1 leaves at most 1 degree to the
/// left, side 0 at most 1 degree to the right. Every leave gives the cannon its 60 and 300 back.
class Obstacle_Cicada : public CountedObstacle<4> {
 public:
  static constexpr float kAppearTime = 2.0f;
  static constexpr float kOutTime = 1.0f;
  static constexpr float kEndTime = 0.5f;
  /// The cannon's normal limits.
  static constexpr float kFreeL = 60, kFreeR = 300;

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<GamePlay_Canon_Top> gamePlay_Canon_Top;
  /// Turns left.
  int Cicada_HP = kStartCount;
  /// States (children of the template).
  engine::ObjectRef Appear_Anim, Stay_Anim, Out_Anim, DisAppear_Anim;
  /// The blocked side drawn at the start: 1 the left, 0 the right.
  int Side = 1;

  /// The pop-sequence manager and the cannon ("Canon_Top") found, then the start.
  void Init();
  /// Draws the side, mirrors the picture to it, turns the cannon up and narrows its aim; appears, and
  /// stays 2 s later.
  void CicadaObstacle_Start();
  /// A repeat marker: the count back to 4 (the side is kept).
  void AddCicada_HP() { Cicada_HP = kStartCount; }
  /// One turn: the count drops; at 0 or less isCicada cleared, the count back to 4, CicadaObstacle_Out.
  void SetCicada_HP();
  /// isCicada cleared, the count back to 4, CicadaObstacle_End.
  void DestroyObstacle();
  /// The leave at the end of the count: limits free at once, the out state and sound; returned 1 s later.
  void CicadaObstacle_Out();
  /// The leave on the swatter: limits free at once, the disappear state and sound; returned 0.5 s later.
  void CicadaObstacle_End();
  /// isCicada cleared, the count back to 4, limits free, all states hidden, returned at once.
  void DestroyImmidiate() override;

 protected:
  void KillLeave() override { DestroyObstacle(); }

 private:
  void ClearFlag();
  void SetLimits(float l, float r);
  void ShowOnly(const engine::ObjectRef& state);
  void Leave(const engine::ObjectRef& state, float delay);
  engine::Routine StayLater();
  engine::Routine GoneLater(float delay);
};
