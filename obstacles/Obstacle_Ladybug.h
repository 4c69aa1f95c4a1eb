#pragma once
#include "board/Bubble.h"
#include "board/BubbleOverlayPorts.h"
#include "obstacles/ObstacleBase.h"

/// The ladybug riding on a bubble (marker O8).
/// The bubble places it and starts it (Init); its turns are still to come.
class Obstacle_Ladybug : public ObstacleBase, public RiderPort {
 public:
  static constexpr int kStartCount = 5;
  int Ladybug_HP = kStartCount;

  /// Starts the rider with its count at the start value.
  void Init() override { Ladybug_HP = kStartCount; }
  void DestroyImmidiate() override {
    Ladybug_HP = kStartCount; ReturnToPool();
  }
};
