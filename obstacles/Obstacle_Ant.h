#pragma once
#include "obstacles/ObstacleBase.h"

/// The ants that carry the outer pots "Pot_1" and "Pot_5" off the board (marker O3); one at a time.
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_Ant : public CountedObstacle<4> {
 public:
  void Init() {}
  void AddAnt_HP() {}
  void SetAnt_HP() {}
  int Ant_HP = kStartCount;

 protected:
  void ResetCount() override { Ant_HP = kStartCount; }
};
