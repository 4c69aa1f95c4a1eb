#pragma once
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// A stand-in for an animation state machine: named states that switch child objects on and off, set
/// sprites, or step through sprite frames, for a duration or until another state plays. A state's
/// name is also its trigger. Children named in any state's `show` list are managed: each is active
/// exactly while the current state lists it. The default state plays at start and whenever a timed
/// state without a `next` ends.
class Animator : public Component {
 public:
  struct State {
    std::string name;
    std::vector<std::string> show;    ///< child paths (Transform::Find) active during the state
    std::string sprite;               ///< sprite set on `spriteTarget` when the state starts ("" none)
    std::vector<std::string> frames;  ///< sprites shown in turn, `frameTime` seconds each
    float frameTime = 0.1f;
    bool loopFrames = true;
    float duration = 0.0f;            ///< seconds; 0 holds the state until another plays
    std::string next;                 ///< state after the duration ("" the default state)
  };

  /// Adds (or replaces) a state and returns it for filling in.
  State& AddState(std::string name);
  /// The state played at start and after timed states; the first state added unless set.
  void SetDefaultState(std::string name) { default_ = std::move(name); }
  const std::string& defaultState() const { return default_.empty() && !states_.empty() ? states_.front().name : default_; }
  /// Path of the child whose SpriteRenderer the states' sprites go to ("" for this object).
  void SetSpriteTarget(std::string path) { spriteTarget_ = std::move(path); }

  /// Switches to a state now (restarting it when it is current). An unknown name logs one warning per
  /// name and changes nothing.
  void Play(std::string_view state);
  /// Fires a trigger: the state of the same name plays.
  void SetTrigger(std::string_view trigger) { Play(trigger); }
  const std::string& currentState() const { return current_; }
  bool IsPlaying(std::string_view state) const { return current_ == state; }
  /// Seconds since the current state started.
  float stateTime() const { return time_; }

  /// Advances by `dt` seconds (Update does this with the frame's time).
  void Advance(float dt);

 protected:
  void Start() override;
  void Update() override;

 private:
  const State* Find(std::string_view name) const;
  void Enter(const State& s);
  void SetSprite(const std::string& name);
  std::deque<State> states_;  // stable references for AddState
  std::string default_, current_, spriteTarget_;
  std::set<std::string, std::less<>> warned_;
  float time_ = 0;
  int frame_ = -1;
};

}  // namespace engine
