#pragma once
#include "obstacles/ObstacleBase.h"

/// The beetle on the middle pot "Pot_3" that eats falling bubbles (marker O2); one at a time.
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_Beetle : public CountedObstacle<10> {
 public:
  int Beetle_HP = kStartCount;

 protected:
  void ResetCount() override { Beetle_HP = kStartCount; }
};
