#pragma once
#include <map>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/World.h"  // Ref<T> members

class Bubble;

/// The springy wobble of landings (scene object "SpringPhysicsManager"): a pushed bubble swings out by
/// the push, back through its cell, half as far the other way and back again, squashing and
/// stretching as it goes. Every running wobble has an entry under its own key; a bubble knows the key
/// of its running wobble (Bubble::TweenCount, -1 when none). While a push of the last 0.5 seconds is
/// under way, GamePlayDatas::isCollisioning is set.
class SpringPhysicsManager : public engine::Component {
 public:
  /// One running wobble.
  struct Data_SpringPhysics {
    engine::Ref<Bubble> mBubble;
    engine::Vec2 InputForce;
    /// Seconds of each of the four steps.
    float ElasticTime = 0;
    /// Kept with the wobble; it does not change the motion.
    float ElasticCount = 0;
    engine::Sequence TweenSequence_Position;
    engine::Sequence TweenSequence_Scale;
  };

  /// The scene object's name.
  static constexpr const char* kName = "SpringPhysicsManager";
  /// A board bubble's resting scale, and its squashed height.
  static constexpr engine::Vec3 kRestScale{0.65f, 0.65f, 1};
  static constexpr engine::Vec3 kSquashScale{0.65f, 0.52f, 1};
  /// How long a push keeps GamePlayDatas::isCollisioning set.
  static constexpr float kCollisionSeconds = 0.5f;

  /// The running wobbles by key.
  std::map<double, Data_SpringPhysics> animationList;
  /// The last key handed out; keys count up from 1.
  double TweenCount = 0;
  int addForceCount = 0;

  /// Starts a wobble of `bubble` pushed by `push` (x and y are used), in four steps of `t` seconds.
  /// `key` is the bubble's running wobble (-1 for none), which ends first: the bubble jumps back to its
  /// cell and rest scale and starts from there. `count` and `isSelf` are kept or ignored; they do not
  /// change the motion.
  void AddForce(double key, Bubble& bubble, engine::Vec3 push, float t, float count, bool isSelf);
  /// Ends the wobble `key`, if it still runs: sequences killed, the bubble back in its cell and at rest
  /// scale (a bubble pulled into a tornado keeps its scale), its key -1, the entry removed.
  void Tween_Complete(double key);
  /// Clears GamePlayDatas::isCollisioning after 0.5 seconds; every push starts one, and each clears
  /// the flag when it runs out.
  engine::Routine isCollisioning();
  /// Does nothing.
  void AllTween_Complete() {}

  /// Adds the play-scene step "board.spring" (order 210, after the board layout) that puts the manager
  /// on its object under the scene root (once).
  static void AddSceneStep();

 protected:
  /// The timers end with the manager (its scene switched off or gone): the flag they would have
  /// cleared is cleared here, or the walls and the hammer would stay blocked for good.
  void OnDisable() override;

 private:
  /// Kills the two sequences of `data` and puts its bubble back in its cell.
  static void StopWobble(Data_SpringPhysics& data, bool keepScale);
};
