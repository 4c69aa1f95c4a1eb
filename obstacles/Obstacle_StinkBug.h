#pragma once
#include "obstacles/ObstacleBase.h"

/// The stink bug beside the shooter that forces shots (marker O13); one at a time.
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_StinkBug : public ObstacleBase {
 public:
  void DestroyImmidiate() override { ReturnToPool(); }
};
