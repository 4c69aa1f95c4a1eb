#pragma once
#include "obstacles/ObstacleBase.h"

/// A moth that moves over the board after every shot (marker O14).
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_Moth : public ObstacleBase {
 public:
  void DestroyImmidiate() override { ReturnToPool(); }
};
