#pragma once
#include "obstacles/ObstacleBase.h"

/// The scorpion patrolling above the pots between "Scorpion_Pos_L" and "Scorpion_Pos_R" (marker O4).
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_Scorpion : public CountedObstacle<5> {
 public:
  int Scorpion_HP = kStartCount;

 protected:
  void ResetCount() override { Scorpion_HP = kStartCount; }
};
