#pragma once
#include "obstacles/ObstacleBase.h"

/// A dragonfly that crosses the board and swallows a shot (marker O18).
/// Its behaviour comes with the insects' own issue; the stage reset's removal is here.
class Obstacle_DragonFly : public ObstacleBase {
 public:
  void DestroyImmidiate() override { ReturnToPool(); }
};
