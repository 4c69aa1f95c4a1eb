#pragma once
#include "obstacles/ObstacleBase.h"

/// The ants that carry the outer pots "Pot_1" and "Pot_5" off the board (marker O3); one at a time.
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_Ant : public CountedObstacle<4> {
 public:
  int Ant_HP = kStartCount;

 protected:
  void ResetCount() override { Ant_HP = kStartCount; }
};
