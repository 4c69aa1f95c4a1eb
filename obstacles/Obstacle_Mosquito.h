#pragma once
#include "board/Bubble.h"
#include "board/BubbleOverlayPorts.h"
#include "obstacles/ObstacleBase.h"

/// The mosquito riding on a bubble (marker O11); at the end of its count the host becomes a block.
/// The bubble places it and starts it (Init); its turns are still to come.
class Obstacle_Mosquito : public ObstacleBase, public RiderPort {
 public:
  static constexpr int kStartCount = 4;
  int Mosquito_HP = kStartCount;
  /// The host bubble.
  engine::Ref<Bubble> bubble;

  /// Starts the rider with its count at the start value.
  void Init() override { Mosquito_HP = kStartCount; }
  void SetHost(Bubble* host) override { bubble = engine::Ref<Bubble>(host); }
  void DestroyImmidiate() override {
    Mosquito_HP = kStartCount; ReturnToPool();
  }
};
