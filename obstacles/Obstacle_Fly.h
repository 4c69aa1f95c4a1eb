#pragma once
#include "obstacles/ObstacleBase.h"

/// A fly on a wave flight over the board that swallows a shot (marker O1).
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_Fly : public ObstacleBase {
 public:
  void DestroyImmidiate() override { ReturnToPool(); }
};
