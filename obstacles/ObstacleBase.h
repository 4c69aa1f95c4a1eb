#pragma once
#include <initializer_list>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

/// Base of the pooled insects: the field insects under "Obstacle_Set", the bubble riders and the
/// spider. The stage reset removes every spawned field insect through DestroyImmidiate; each class
/// gives its own removal (the riders and the spider are ended through their bubbles instead).
class ObstacleBase : public engine::Component {
 public:
  /// Removes the insect at once for the stage reset: its counter back to its start value and the
  /// instance returned to the pool "PoolManager".
  virtual void DestroyImmidiate() = 0;

  /// Handed out by the pool "PoolManager" and not yet taken back.
  bool IsSpawned() const;

 protected:
  /// Returns this instance to the pool "PoolManager" when the pool still holds it as spawned; it stays
  /// under its current parent, inactive. True when it did.
  bool ReturnToPool();
  /// Makes this instance a child of the pool's own object (keeping its place on screen), so that it
  /// outlives a parent that goes back to the pool or leaves the parent's walk.
  void MoveUnderPool();
  /// Switches the objects on or off (empty handles are skipped).
  static void Show(const engine::ObjectRef& ref, bool on);
  static void Hide(std::initializer_list<const engine::ObjectRef*> refs);
  /// Starts a routine when this object is active (a returned insect starts none).
  void StartIfActive(const char* name, engine::Routine routine);
};

/// A field insect under "Obstacle_Set": it answers the swatter's named message "Kill_Start" with its
/// ordinary leave 0.1 s later. An insect already leaving starts its leave again; since returning it to
/// the pool ends all its routines, it is returned once.
class FieldObstacle : public ObstacleBase {
 public:
  static constexpr float kKillDelay = 0.1f;

  FieldObstacle();
  /// The swatter's message: the leave 0.1 s later.
  void Kill_Start();

 protected:
  /// The ordinary leave that the swatter's message runs.
  virtual void KillLeave() = 0;

 private:
  engine::Routine KillLater();
};

/// A field insect with a turn or eat counter that starts at `kStart`.
template <int kStart>
class CountedObstacle : public FieldObstacle {
 public:
  static constexpr int kStartCount = kStart;

 protected:
  /// One count: a count above 0 drops by 1 (false); at 0 or less it goes back to the start value and
  /// the insect is to leave (true). So a count starting at 4 leaves on the fifth call.
  static bool CountDown(int& count) {
    if (count > 0) {
      --count;
      return false;
    }
    count = kStart;
    return true;
  }
};
