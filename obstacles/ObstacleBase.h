#pragma once
#include "engine/Component.h"

/// Base of the pooled insects: the field insects under "Obstacle_Set", the bubble riders and the
/// spider. The stage reset removes every spawned field insect through DestroyImmidiate; each class
/// gives its own removal (the riders and the spider are ended through their bubbles instead).
class ObstacleBase : public engine::Component {
 public:
  /// Removes the insect at once for the stage reset: its counter back to its start value and the
  /// instance returned to the pool "PoolManager".
  virtual void DestroyImmidiate() = 0;

 protected:
  /// Returns this instance to the pool "PoolManager" (under the pool's object) when the pool still
  /// holds it as spawned; true when it did.
  bool ReturnToPool();
};

/// An insect with a turn or eat counter that starts at `kStart`.
template <int kStart>
class CountedObstacle : public ObstacleBase {
 public:
  static constexpr int kStartCount = kStart;
  void DestroyImmidiate() override {
    ResetCount();
    ReturnToPool();
  }

 protected:
  virtual void ResetCount() = 0;
};
