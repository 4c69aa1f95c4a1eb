#pragma once
#include "obstacles/ObstacleBase.h"

/// A butterfly staying where its marker popped (marker O10).
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_Butterfly : public CountedObstacle<6> {
 public:
  void Init() {}
  void SetButterfly_HP() {}
  int Butterfly_HP = kStartCount;

 protected:
  void ResetCount() override { Butterfly_HP = kStartCount; }
};
