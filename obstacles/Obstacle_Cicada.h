#pragma once
#include "obstacles/ObstacleBase.h"

/// The cicada beside the cannon that narrows its aim (marker O9); one at a time.
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_Cicada : public CountedObstacle<4> {
 public:
  int Cicada_HP = kStartCount;

 protected:
  void ResetCount() override { Cicada_HP = kStartCount; }
};
