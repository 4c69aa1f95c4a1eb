#pragma once
#include "obstacles/ObstacleBase.h"

/// The flybug sitting on the swap control "Translate_Bubble" (marker O6); one at a time.
/// Only the stage reset's removal is built so far; its behaviour is still to come.
class Obstacle_Flybug : public CountedObstacle<5> {
 public:
  void Init() {}
  void AddFlybug_HP() {}
  void SetFlybug_HP() {}
  int Flybug_HP = kStartCount;

 protected:
  void ResetCount() override { Flybug_HP = kStartCount; }
};
