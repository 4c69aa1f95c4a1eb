#pragma once
#include "obstacles/ObstacleBase.h"

/// The dung beetle over the two shooter bubbles (marker O15); one at a time.
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_DungBeetle : public CountedObstacle<4> {
 public:
  void Init() {}
  void AddDungBeetle_HP() {}
  void SetDungBeetle_HP() {}
  void DungBeetle_DungOut() {}
  int DungBeetle_HP = kStartCount;

 protected:
  void ResetCount() override { DungBeetle_HP = kStartCount; }
};
