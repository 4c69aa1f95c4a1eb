#pragma once
#include "obstacles/ObstacleBase.h"

/// A butterfly staying where its marker popped (marker O10).
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_Butterfly : public CountedObstacle<6> {
 public:
  int Butterfly_HP = kStartCount;

 protected:
  void ResetCount() override { Butterfly_HP = kStartCount; }
};
