#pragma once
#include "board/Bubble.h"
#include "obstacles/ObstacleBase.h"

/// The firefly riding on a bubble (marker O12), recolouring its host every turn; it has no count.
/// The bubble places it and starts it (Init); its turns are still to come.
class Obstacle_FireFly : public ObstacleBase {
 public:
  void SetFireFly_HP() {}
  void FireFlyObstacle_Destroy() {}
  void FireFlyObstacle_End() {}
  /// The host bubble, set by the host right after Init.
  engine::Ref<Bubble> _bubble;

  void Init() {}
  void SetHost(Bubble* host) { _bubble = engine::Ref<Bubble>(host); }
  /// Its object switched off and released at once through its host.
  void DestroyImmidiate() override {
    gameObject().SetActive(false);
    if (Bubble* host = _bubble.get()) host->DespawnFireFlyBubble();
  }
};
