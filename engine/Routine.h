#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineSystem;

/// A timed routine: a C++20 coroutine owned by a component and resumed by the world's frame loop.
/// Written as a member function and started on its component:
///
///   Routine GamePlay_Canon_Top::HammerDelay() { co_await Seconds(0.5f); ... }
///   StartRoutine("HammerDelay", HammerDelay());
///
/// Starting runs the first step at once (up to the first co_await); later steps resume from
/// World::Step. Every routine of a component ends when its object (or an ancestor) is deactivated or
/// destroyed, or when the component is destroyed; a stopped routine never resumes, and its frame is
/// destroyed only once it is not executing. Disabling the component alone does not stop it.
///
/// Take arguments BY VALUE: a reference parameter is kept past the first suspension, and whatever it
/// referred to is usually gone by then. Beware lambda coroutines: a lambda's captures live in the
/// lambda object, not in the coroutine frame, so they dangle as soon as a temporary lambda is gone.
/// Write a member function (or a free function taking its values as parameters) instead.
///
/// A Routine that is never started is destroyed without running.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineSystem* system = nullptr;       // set when started (or when awaited by a running routine)
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    std::exception_ptr error;              // an exception that ended the body
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Whether this holds a coroutine that was not yet handed to StartRoutine.
  explicit operator bool() const { return static_cast<bool>(handle_); }

  /// `co_await Other();` runs the nested routine to its end as part of the awaiting one (same owner,
  /// same lifetime); an exception that ends it is rethrown in the awaiting routine.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  NestedAwaiter operator co_await() const noexcept { return NestedAwaiter{handle_}; }

  /// Hands the frame over (to the routine system).
  Handle Release() noexcept { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) noexcept : handle_(h) {}
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// A weak handle to a started routine; tells whether it is still running (neither finished nor
/// stopped). Looked up in the current world; empty handles are never running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool running() const;
  bool empty() const { return world_ == 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineSystem;
  RoutineHandle(uint32_t world, uint32_t slot, uint32_t gen) : world_(world), slot_(slot), gen_(gen) {}
  uint32_t world_ = 0;  // id of the world, 0 for none
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

namespace detail {
enum class WaitKind : uint8_t {
  None,
  NextFrame,    // the next frame's update
  Seconds,      // scaled game time
  RealSeconds,  // unscaled real time
  EndOfFrame,   // end of the current frame
  FixedStep,    // after the next fixed step's physics
  Predicate,    // checked every frame after Update
};
// Called by the awaitables while their routine suspends; `system` is the running routine's system.
void SuspendFor(RoutineSystem* system, WaitKind kind, double seconds);
void SuspendWhile(RoutineSystem* system, bool (*keepWaiting)(void*), void* context);

struct SimpleWait {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { SuspendFor(h.promise().system, kind, seconds); }
  void await_resume() const noexcept {}
};

template <class Pred, bool kUntil>
struct PredicateWait {
  Pred pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { SuspendWhile(h.promise().system, &KeepWaiting, this); }
  void await_resume() const noexcept {}
  static bool KeepWaiting(void* self) {
    bool value = static_cast<bool>(static_cast<PredicateWait*>(self)->pred());
    return kUntil ? !value : value;
  }
};
}  // namespace detail

/// Waits `seconds` of scaled game time: resumes in the first frame whose game time has reached the
/// start time plus `seconds`. A wait of 0 (or less) still yields exactly one frame.
inline detail::SimpleWait Seconds(double seconds) { return {detail::WaitKind::Seconds, seconds}; }
/// Waits `seconds` of real time (unaffected by the time scale), at least one frame.
inline detail::SimpleWait RealSeconds(double seconds) { return {detail::WaitKind::RealSeconds, seconds}; }
/// Resumes in the next frame, after the components' Update.
inline detail::SimpleWait NextFrame() { return {detail::WaitKind::NextFrame, 0}; }
/// Resumes at the end of the current frame, after drawing (at the end of the next frame when awaited
/// at the end of a frame or between frames).
inline detail::SimpleWait EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0}; }
/// Resumes right after the physics of the next fixed step to run.
inline detail::SimpleWait NextFixedStep() { return {detail::WaitKind::FixedStep, 0}; }
/// Resumes in the first frame, from the next one on, in which `pred()` is true after Update. The
/// predicate is kept in the routine's frame; it runs only while the routine's owner is alive. Capture
/// the routine's locals by reference, not by value: g++ 12 may destroy a co_await operand's captured
/// copies twice when they own something (a shared_ptr, a string).
template <class Pred>
detail::PredicateWait<std::decay_t<Pred>, true> Until(Pred&& pred) {
  return {std::forward<Pred>(pred)};
}
/// Resumes in the first frame, from the next one on, in which `pred()` is false after Update.
template <class Pred>
detail::PredicateWait<std::decay_t<Pred>, false> While(Pred&& pred) {
  return {std::forward<Pred>(pred)};
}

}  // namespace engine
