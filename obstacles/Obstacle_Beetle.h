#pragma once
#include "obstacles/ObstacleBase.h"

/// The beetle on the middle pot "Pot_3" that eats falling bubbles (marker O2); one at a time.
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_Beetle : public CountedObstacle<10> {
 public:
  void Init() {}
  void AddBeetle_HP() {}
  int Beetle_HP = kStartCount;

 protected:
  void ResetCount() override { Beetle_HP = kStartCount; }
};
