#pragma once
#include <cstdint>

namespace engine {

/// The frame clock of a world. It never reads the wall clock: the caller of World::Step says how much
/// real time passed (a measured amount in the window, an exact amount headless and in tests).
class Clock {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  /// Starts a frame that took `realDelta` seconds of real time.
  void BeginFrame(double realDelta);
  void EndFrame() { ++frameCount_; }

  double deltaTime() const { return inFixed_ ? kFixedDeltaTime : deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return inFixed_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  double fixedTime() const { return fixedTime_; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixed_; }

  /// Fixed steps due this frame, taken one at a time by the loop.
  bool TakeFixedStep();
  void EndFixedStep() { inFixed_ = false; }

 private:
  double deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0, realtime_ = 0, fixedTime_ = 0;
  double accumulator_ = 0, timeScale_ = 1;
  int64_t frameCount_ = 0;
  bool inFixed_ = false;
};

/// Static reads of the current world's clock, as game code uses them.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime() { return static_cast<float>(Clock::kFixedDeltaTime); }
  static float timeScale();
  static void SetTimeScale(float s);
  static int64_t frameCount();
};

}  // namespace engine
