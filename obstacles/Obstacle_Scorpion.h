#pragma once
#include "obstacles/ObstacleBase.h"

/// The scorpion patrolling above the pots between "Scorpion_Pos_L" and "Scorpion_Pos_R" (marker O4).
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_Scorpion : public CountedObstacle<5> {
 public:
  void Init() {}
  int Scorpion_HP = kStartCount;

 protected:
  void ResetCount() override { Scorpion_HP = kStartCount; }
};
