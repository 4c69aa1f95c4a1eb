#pragma once
#include "board/Bubble.h"
#include "obstacles/ObstacleBase.h"

/// The mite riding on a bubble (marker O16); at the end of its count the host becomes a block and the mite jumps.
/// The bubble places it and starts it (Init); its turns are still to come.
class Obstacle_Mite : public ObstacleBase {
 public:
  void SetMite_HP() {}
  void MiteObstacle_Destroy() {}
  void MiteObstacle_End() {}
  static constexpr int kStartCount = 6;
  int Mite_HP = kStartCount;
  /// The host bubble, set by the host right after Init.
  engine::Ref<Bubble> _bubble;

  /// Starts the rider with its count at the start value.
  void Init() { Mite_HP = kStartCount; }
  void SetHost(Bubble* host) { _bubble = engine::Ref<Bubble>(host); }
  /// Released at once through its host.
  void DestroyImmidiate() override {
    if (Bubble* host = _bubble.get()) host->DespawnMiteBubble();
  }
};
