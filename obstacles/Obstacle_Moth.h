#pragma once
#include "obstacles/ObstacleBase.h"

/// A moth that moves over the board after every shot (marker O14).
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_Moth : public ObstacleBase {
 public:
  void Init() {}
  void Move_Start() {}
  void DestroyImmidiate() override { ReturnToPool(); }
};
