/*
 * Advances a world's clock by the real seconds it is given and cuts the scaled time into fixed
 * 0.02 s steps. BeginFrame runs first, because it fills the accumulator that TakeFixedStep drains
 * one step per call. The static reads go to the current world's clock, so a world must be current.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

void Clock::BeginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  realtime_ += realDelta;
  // A 0.5 s hitch moves realtime_ by 0.5 but the other clocks by at most 1/3 before scaling, which
  // limits the fixed steps one frame can owe.
  unscaledDeltaTime_ = realDelta < kMaximumDeltaTime ? realDelta : kMaximumDeltaTime;
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
}

bool Clock::TakeFixedStep() {
  // A tiny tolerance keeps 0.02 s frames from losing a step to rounding.
  if (accumulator_ + 1e-9 < kFixedDeltaTime) return false;
  accumulator_ -= kFixedDeltaTime;
  // The tolerance can let a step through just short of 0.02, which leaves a tiny negative rest.
  if (accumulator_ < 0) accumulator_ = 0;
  fixedTime_ += kFixedDeltaTime;
  // Until EndFixedStep, deltaTime() and time() answer with the fixed step's values.
  inFixed_ = true;
  return true;
}

namespace {
Clock& C() { return World::Current()->clock(); }
}  // namespace

float Time::deltaTime() { return static_cast<float>(C().deltaTime()); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime()); }
float Time::time() { return static_cast<float>(C().time()); }
double Time::timeAsDouble() { return C().time(); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup()); }
float Time::timeScale() { return static_cast<float>(C().timeScale()); }
void Time::SetTimeScale(float s) { C().SetTimeScale(s); }
int64_t Time::frameCount() { return C().frameCount(); }

}  // namespace engine
