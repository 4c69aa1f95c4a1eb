#pragma once
#include "obstacles/ObstacleBase.h"

/// The flybug sitting on the swap control "Translate_Bubble" (marker O6); one at a time.
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_Flybug : public CountedObstacle<5> {
 public:
  int Flybug_HP = kStartCount;

 protected:
  void ResetCount() override { Flybug_HP = kStartCount; }
};
