#pragma once
#include "board/Bubble.h"
#include "obstacles/ObstacleBase.h"

/// The mosquito riding on a bubble (marker O11); at the end of its count the host becomes a block.
/// The bubble places it and starts it (Init); its turns are still to come.
class Obstacle_Mosquito : public ObstacleBase {
 public:
  void SetMosquito_HP() {}
  void MosquitoObstacle_Destroy() {}
  void MosquitoObstacle_End() {}
  static constexpr int kStartCount = 4;
  int Mosquito_HP = kStartCount;
  /// The host bubble, set by the host right after Init.
  engine::Ref<Bubble> _bubble;

  /// Starts the rider with its count at the start value.
  void Init() { Mosquito_HP = kStartCount; }
  void SetHost(Bubble* host) { _bubble = engine::Ref<Bubble>(host); }
  /// Released at once through its host.
  void DestroyImmidiate() override {
    if (Bubble* host = _bubble.get()) host->DespawnMosquitoBubble();
  }
};
