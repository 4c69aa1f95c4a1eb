#pragma once
#include "board/Bubble.h"
#include "obstacles/ObstacleBase.h"

/// The ladybug riding on a bubble (marker O8). It keeps no host field: its host is its parent object.
/// The bubble places it and starts it (Init); its turns are still to come.
class Obstacle_Ladybug : public ObstacleBase {
 public:
  void SetLadybug_HP() {}
  void LadyObstacle_Destroy() {}
  void LadyObstacle_End() {}
  static constexpr int kStartCount = 5;
  int Ladybug_HP = kStartCount;

  /// Starts the rider with its count at the start value.
  void Init() { Ladybug_HP = kStartCount; }
  /// Released at once through its host (its parent); a ladybug no longer under a bubble stays.
  void DestroyImmidiate() override {
    engine::Transform* parent = transform().parent();
    if (Bubble* host = parent ? parent->gameObject().GetComponent<Bubble>() : nullptr) host->DespawnLadybugBubble();
  }
};
