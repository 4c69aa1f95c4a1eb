#pragma once
#include <string_view>

#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"  // Ref<T> members

// What the board calls on the managers of the stage flow (goals, combo, effects, honeycombs) and on
// board managers still to come. Those libraries are built after the board, so the board reaches them
// through these small interfaces, implemented by the components on the named scene objects (or pooled
// templates) and found by name at run time.

/// Goals and end decision (scene object "GamePlay_GameClearManager").
class GameClearPort {
 public:
  virtual ~GameClearPort() = default;
  /// Resets the goal counts for a new stage.
  virtual void Force_Start() = 0;
  /// The goals placed so far: both `Collect_Count` and `BeforeCollect_Count` become `count`.
  virtual void SetPlacedGoalCount(int count) = 0;
  /// Goal total and attack settings of a boss stage, after each honeycomb placed.
  virtual void SetBossGameMode() = 0;
  /// Goal total of a honey-chip stage, after each chip placed.
  virtual void SetHoneyChipGameMode() = 0;
  virtual void Before_ClearCheck() = 0;
  virtual void Check_GameClear() = 0;
};

/// Combo (scene object "GamePlay_ComboManager").
class ComboPort {
 public:
  virtual ~ComboPort() = default;
  virtual void RemoveCombo() = 0;
};

/// Effects (scene object "GamePlay_EffectManager").
class EffectPort {
 public:
  virtual ~EffectPort() = default;
  /// Counts one bubble of the stage-end drop.
  virtual void AddLastDropBubbleCount() = 0;
};

/// A honeycomb of a boss stage (pooled template "Boss_Collect").
class BossCollectPort {
 public:
  virtual ~BossCollectPort() = default;
  virtual void Force_Start() = 0;
};

/// The shot queue (scene object "GamePlay_ShootManager").
class ShootPort {
 public:
  virtual ~ShootPort() = default;
  /// Balls the player has left (`ballCount` + `Ball_Count_Kathy`).
  virtual int BallsLeft() const = 0;
  /// Moves the next bubble into the cannon.
  virtual void MoveToShootPoint() = 0;
};

/// A port found on a scene object by name and kept as a handle: empty while the object is missing or
/// carries no component implementing P, and again once the object is destroyed.
template <class P>
class PortRef {
 public:
  /// The port, or nullptr.
  P* get() const {
    engine::GameObject* obj = object_.get();
    return obj ? obj->GetComponent<P>() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  /// Looks the object up by name when the handle is empty (or its object has no such port).
  P* FindIfEmpty(std::string_view objectName) {
    if (P* p = get()) return p;
    object_ = engine::ObjectRef(FindSceneObject(objectName));
    return get();
  }
  void Set(engine::GameObject* obj) { object_ = engine::ObjectRef(obj); }
  void reset() { object_.reset(); }

 private:
  engine::ObjectRef object_;
};
