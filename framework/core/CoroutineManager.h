#pragma once
#include <string_view>

#include "engine/Component.h"
#include "framework/core/ICoroutineManager.h"

namespace Zorvane::Util {

/// The framework's timed-routine host: a scene component that runs routines for framework code which
/// is not itself a component. One host is current; a second one placed in a scene logs an error and
/// removes its object. The host made by Instance survives scene loads with its running routines.
class CoroutineManager : public engine::Component, public ICoroutineManager {
 public:
  /// The current host; when there is none, makes a "CoroutineManager" object carrying one, kept
  /// across scene loads, and returns it.
  static CoroutineManager* Instance();

  const Wait& WaitForOneSecond() const override { return waitForOneSecond_; }
  const Wait& WaitForEndOfFrame() const override { return waitForEndOfFrame_; }
  const Wait& WaitForFixedUpdate() const override { return waitForFixedUpdate_; }

  engine::RoutineHandle Coroutine(engine::Routine routine) override;
  engine::RoutineHandle Coroutine(std::string_view name, engine::Routine routine) override;
  void Stop(const engine::RoutineHandle& handle) override;
  void Stop(std::string_view name) override;

  /// Whether this component registered as the host (false for a duplicate).
  bool registered() const { return registered_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static CoroutineManager* _instance;
  // Made when the host registers; a duplicate never makes them.
  Wait waitForOneSecond_{engine::detail::WaitKind::None, 0};
  Wait waitForEndOfFrame_{engine::detail::WaitKind::None, 0};
  Wait waitForFixedUpdate_{engine::detail::WaitKind::None, 0};
  bool registered_ = false;
};

}  // namespace Zorvane::Util
