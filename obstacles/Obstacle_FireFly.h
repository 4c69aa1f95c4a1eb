#pragma once
#include "board/Bubble.h"
#include "board/BubbleOverlayPorts.h"
#include "obstacles/ObstacleBase.h"

/// The firefly riding on a bubble (marker O12), recolouring its host every turn.
/// The bubble places it and starts it (Init); its turns are still to come.
class Obstacle_FireFly : public ObstacleBase, public RiderPort {
 public:
  static constexpr int kStartCount = 0;
  /// The host bubble.
  engine::Ref<Bubble> bubble;

  /// Starts the rider with its count at the start value.
  void Init() override { }
  void SetHost(Bubble* host) override { bubble = engine::Ref<Bubble>(host); }
  void DestroyImmidiate() override {
    ReturnToPool();
  }
};
