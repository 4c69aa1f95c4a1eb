#pragma once
#include "obstacles/ObstacleBase.h"

/// A dragonfly that crosses the board and swallows a shot (marker O18).
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_DragonFly : public ObstacleBase {
 public:
  void Init() {}
  void DestroyImmidiate() override { ReturnToPool(); }
};
