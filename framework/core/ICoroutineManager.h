#pragma once
#include <string_view>

#include "engine/Routine.h"

namespace Zorvane::Util {

/// A wait a routine can `co_await`; the host's cached waits are shared and never change.
using Wait = engine::detail::SimpleWait;

/// The host of the framework's timed routines: framework code that is not a scene component runs its
/// waits and retries here. Routines started here belong to the host's object and live as long as it.
class ICoroutineManager {
 public:
  virtual ~ICoroutineManager() = default;

  /// A wait of one second of game time.
  virtual const Wait& WaitForOneSecond() const = 0;
  /// A wait until the end of the current frame.
  virtual const Wait& WaitForEndOfFrame() const = 0;
  /// A wait until right after the next physics step.
  virtual const Wait& WaitForFixedUpdate() const = 0;

  /// Starts `routine` on the host; its first step runs at once, inside this call, up to its first wait.
  /// Returns its handle (empty when the host cannot run routines).
  virtual engine::RoutineHandle Coroutine(engine::Routine routine) = 0;
  /// The same, recorded under `name` so that Stop(name) can stop it.
  virtual engine::RoutineHandle Coroutine(std::string_view name, engine::Routine routine) = 0;
  /// Stops the routine started under that handle; a finished or empty handle is ignored.
  virtual void Stop(const engine::RoutineHandle& handle) = 0;
  /// Stops every routine started under `name`.
  virtual void Stop(std::string_view name) = 0;
};

}  // namespace Zorvane::Util
