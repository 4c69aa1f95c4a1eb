#pragma once
#include "obstacles/ObstacleBase.h"

/// The stink bug beside the shooter that forces shots (marker O13); one at a time.
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_StinkBug : public ObstacleBase {
 public:
  void Init() {}
  void DestroyObstacle() {}
  void DestroyImmidiate() override { ReturnToPool(); }
};
