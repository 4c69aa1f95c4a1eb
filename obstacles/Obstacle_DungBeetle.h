#pragma once
#include "obstacles/ObstacleBase.h"

/// The dung beetle over the two shooter bubbles (marker O15); one at a time.
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_DungBeetle : public CountedObstacle<4> {
 public:
  int DungBeetle_HP = kStartCount;

 protected:
  void ResetCount() override { DungBeetle_HP = kStartCount; }
};
