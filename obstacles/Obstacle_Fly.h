#pragma once
#include "obstacles/ObstacleBase.h"

/// A fly on a wave flight over the board that swallows a shot (marker O1).
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_Fly : public ObstacleBase {
 public:
  void Init() {}
  void DestroyImmidiate() override { ReturnToPool(); }
};
