#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Component;
class GameObject;
class Transform;

/// How a looping tween starts its next loop.
enum class LoopType {
  Restart,      ///< each loop runs from the start value to the end value again
  Yoyo,         ///< odd loops run backwards (the ease mirrored), so two loops go there and back
  Incremental,  ///< each loop continues from where the last ended, adding the change once more
};

/// How a rotation tween reaches an absolute angle.
enum class RotateMode {
  Fast,           ///< the shortest way round (never more than 180 degrees)
  FastBeyond360,  ///< the plain difference: from 0 to -360 is one full turn clockwise
};

/// A weak, generation-checked handle to a running tween or sequence of the current world's
/// TweenSystem. Copies refer to the same tween. Once the tween has ended or was killed, the handle is
/// inert: every call does nothing and the queries answer false.
///
/// Configure a tween right after creating it (in the same frame): its start values are read when it
/// starts, which is at the first tween update after its delay. A tween that was added to a sequence
/// is driven by the sequence: Kill, Complete, Pause and Play on it are refused with a warning.
class TweenRef {
 public:
  TweenRef() = default;
  /// Still alive: waiting for its delay, running or paused (a nested tween while its sequence lives).
  bool IsActive() const;
  /// Alive and not paused.
  bool IsPlaying() const;
  /// Stops the tween where it is (OnKill runs), or with `complete` first jumps to its end value and
  /// runs OnComplete (a sequence fires its remaining callbacks on the way).
  void Kill(bool complete = false) const;
  /// Jumps to the end and ends the tween (OnComplete, then OnKill). An endless tween ends at the end
  /// of its current loop.
  void Complete() const { Kill(true); }
  void Pause() const;
  /// Resumes a paused tween.
  void Play() const;
  /// Seconds of this tween's own clock since it was created (delay included); 0 for a dead handle.
  float Elapsed() const;
  /// Forgets the tween (the tween itself goes on).
  void reset() { world_ = index_ = gen_ = 0; }
  bool operator==(const TweenRef& o) const = default;

 protected:
  friend class TweenSystem;
  TweenRef(uint32_t world, uint32_t index, uint32_t gen) : world_(world), index_(index), gen_(gen) {}
  void DoSetEase(Ease e) const;
  void DoSetDelay(float seconds) const;
  void DoSetLoops(int loops, LoopType type) const;
  void DoSetRelative(bool relative) const;
  void DoSetId(int id) const;
  void DoSetId(std::string id) const;
  void DoSetTarget(GameObject* target) const;
  void DoSetTargetComponent(Component* target) const;
  void DoSetUpdate(bool unscaled) const;
  void DoOnStart(std::function<void()> fn) const;
  void DoOnUpdate(std::function<void()> fn) const;
  void DoOnComplete(std::function<void()> fn) const;
  void DoOnKill(std::function<void()> fn) const;
  uint32_t world_ = 0;  // id of the world, 0 for none
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

/// The fluent setters, returning the handle's own type so that calls chain.
template <class Self>
class BasicTween : public TweenRef {
 public:
  BasicTween() = default;
  /// The curve of the progress (default OutQuad for a tween, Linear for a sequence).
  Self& SetEase(Ease e) { DoSetEase(e); return self(); }
  /// Waits `seconds` before starting; start values are read after the wait.
  Self& SetDelay(float seconds) { DoSetDelay(seconds); return self(); }
  /// Runs `loops` times (-1: without end). Inside a sequence an endless tween runs once.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { DoSetLoops(loops, type); return self(); }
  /// The end value is an amount added to the start value (a rotation by any number of degrees).
  Self& SetRelative(bool relative = true) { DoSetRelative(relative); return self(); }
  /// An id for Tweens::Kill(id); a tween has at most one number and one text id.
  Self& SetId(int id) { DoSetId(id); return self(); }
  Self& SetId(std::string id) { DoSetId(std::move(id)); return self(); }
  /// The object the tween belongs to: Tweens::Kill(object) ends it, and it ends silently (no
  /// callback) when the object is destroyed. Transform tweens are set to their object already.
  Self& SetTarget(GameObject& target) { DoSetTarget(&target); return self(); }
  /// The same for a component: the tween also ends silently when the component alone is removed.
  Self& SetTarget(Component& target) { DoSetTargetComponent(&target); return self(); }
  /// With `unscaled` true the tween runs on real time, unaffected by the time scale.
  Self& SetUpdate(bool unscaled) { DoSetUpdate(unscaled); return self(); }
  /// Runs once, when the tween starts (after its delay, when its start values are read).
  Self& OnStart(std::function<void()> fn) { DoOnStart(std::move(fn)); return self(); }
  /// Runs after every change of the value.
  Self& OnUpdate(std::function<void()> fn) { DoOnUpdate(std::move(fn)); return self(); }
  /// Runs in the frame the tween reaches its end, after the end value is set (inside a sequence:
  /// each time the sequence passes the tween's end going forward).
  Self& OnComplete(std::function<void()> fn) { DoOnComplete(std::move(fn)); return self(); }
  /// Runs when the tween is removed: killed, or after OnComplete.
  Self& OnKill(std::function<void()> fn) { DoOnKill(std::move(fn)); return self(); }

 protected:
  BasicTween(uint32_t world, uint32_t index, uint32_t gen) : TweenRef(world, index, gen) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

/// A handle to a tween of one value.
class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;

 private:
  friend class TweenSystem;
  friend class Sequence;
  Tween(uint32_t world, uint32_t index, uint32_t gen) : BasicTween(world, index, gen) {}
};

/// A handle to a sequence: tweens and callbacks laid out on one timeline, played as one tween.
/// Build it in the frame it was created; once it has started it cannot be changed.
class Sequence : public BasicTween<Sequence> {
 public:
  Sequence() = default;
  /// The sequence as a plain tween handle (to nest it in another sequence or keep it in a field).
  operator Tween() const { return Tween(world_, index_, gen_); }  // NOLINT: implicit on purpose

  /// Adds a tween at the current end of the sequence.
  Sequence& Append(const Tween& t);
  /// Adds a tween starting at `time` seconds, in parallel with whatever runs then.
  Sequence& Insert(float time, const Tween& t);
  /// Adds a tween starting with the tween added last.
  Sequence& Join(const Tween& t);
  /// Adds an empty stretch at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds a callback at the current end.
  Sequence& AppendCallback(std::function<void()> fn);
  /// Adds a callback at `time` seconds.
  Sequence& InsertCallback(float time, std::function<void()> fn);

 private:
  friend class TweenSystem;
  Sequence(uint32_t world, uint32_t index, uint32_t gen) : BasicTween(world, index, gen) {}
};

/// Creating and killing tweens of the current world (its TweenSystem is added on first use).
/// Tweens belong to the system, not to their objects: they run on while their object is inactive
/// or back in the pool, until they end or are killed; one whose object was destroyed ends silently.
///
///   Tweens::LocalMove(tr, {0, y, 0}, 1.2f).SetEase(Ease::InOutCubic).OnComplete([this] { Done(); });
struct Tweens {
  static Tween LocalMove(Transform& tr, Vec3 to, float duration);
  /// World position.
  static Tween Move(Transform& tr, Vec3 to, float duration);
  static Tween LocalMoveX(Transform& tr, float to, float duration);
  static Tween LocalMoveY(Transform& tr, float to, float duration);
  static Tween LocalMoveZ(Transform& tr, float to, float duration);
  static Tween MoveX(Transform& tr, float to, float duration);
  static Tween MoveY(Transform& tr, float to, float duration);
  static Tween MoveZ(Transform& tr, float to, float duration);
  static Tween LocalScale(Transform& tr, Vec3 to, float duration);
  /// The local Euler z angle, in degrees.
  static Tween LocalRotateZ(Transform& tr, float to, float duration, RotateMode mode = RotateMode::Fast);
  /// The world Euler z angle, in degrees.
  static Tween RotateZ(Transform& tr, float to, float duration, RotateMode mode = RotateMode::Fast);

  /// Any value reached through a getter and a setter. They must stay valid while the tween runs:
  /// give the tween a target (SetTarget) when they reach into an object that may be destroyed.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
  /// The colour of something on `target` (a sprite renderer, a text), all four channels. The tween
  /// ends silently when the target goes (for a component: when it is removed or its object destroyed).
  static Tween ColorTo(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                       float duration);
  static Tween ColorTo(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                       float duration);
  /// Only the alpha of such a colour; the other channels are read anew at each step.
  static Tween FadeTo(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                      float duration);
  static Tween FadeTo(Component& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                      float duration);

  /// An empty sequence, playing (it starts at the next tween update).
  static Sequence NewSequence();

  /// Kills every tween with this id (see TweenRef::Kill); returns how many.
  static int Kill(int id, bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
  /// Kills every tween whose target is `target` or one of its components (not those of its children).
  static int Kill(GameObject& target, bool complete = false);
  static int KillAll(bool complete = false);
  /// Whether a live tween has `target` as its target.
  static bool IsTweening(const GameObject& target);
  /// Live tweens and sequences (not counting tweens inside sequences).
  static int ActiveCount();
};

}  // namespace engine
