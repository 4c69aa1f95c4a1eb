#pragma once
#include "obstacles/ObstacleBase.h"

/// The cicada beside the cannon that narrows its aim (marker O9); one at a time.
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_Cicada : public CountedObstacle<4> {
 public:
  void Init() {}
  void AddCicada_HP() {}
  void SetCicada_HP() {}
  int Cicada_HP = kStartCount;

 protected:
  void ResetCount() override { Cicada_HP = kStartCount; }
};
