/*
 * Passes control between nested coroutines and gives components their calls to start and stop
 * routines. RoutineSystem keeps one entry per started routine with the handle to resume next; the
 * awaiters here move that handle down into a nested routine and back up when it ends. Component
 * checks that a start is allowed, then leaves running and stopping to the system.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineSystem.h"
#include "engine/World.h"

namespace engine {

// ---- coroutine plumbing ----

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // A nested routine ended: the awaiting one goes on in the same step.
    if (p.system) p.system->SetResumePoint(p.continuation);
    return p.continuation;
  }
  // An outermost routine has nobody to go on to: control returns to RoutineSystem::Resume, which
  // sees it done and finishes it.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& p = child.promise();
  // Without the system, the child's waits would not be recorded and Resume would end the whole
  // routine as having no wait.
  p.system = parent.promise().system;
  p.continuation = parent;
  // If A awaits B and B awaits Seconds(1), the system must resume B after that second, not A.
  if (p.system) p.system->SetResumePoint(child);
  return child;
}

bool RoutineHandle::running() const {
  if (world_ == 0) return false;
  World* w = World::Current();
  // Slots and generations count per world, so a handle from another world must not be looked up in
  // this one.
  if (!w || w->id() != world_) return false;
  auto* s = w->GetSystem<RoutineSystem>();
  return s && s->IsRunning(*this);
}

namespace detail {
void SuspendFor(RoutineSystem* system, WaitKind kind, double seconds) {
  if (system) system->SetWait(kind, seconds);
}
void SuspendWhile(RoutineSystem* system, bool (*keepWaiting)(void*), void* context) {
  if (system) system->SetPredicate(keepWaiting, context);
}
}  // namespace detail

// ---- Component: timed routines ----

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine(std::string_view(), std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
  if (!routine) {
    Log::Error("StartRoutine '" + std::string(name) + "': no routine to start");
    return {};
  }
  if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
    Log::Error("Routine '" + std::string(name) + "' could not start: '" + (object_ ? object_->name() : std::string()) +
               "' is not active");
    return {};  // the routine is destroyed unrun
  }
  return RoutineSystem::Of(world()).Start(*this, std::string(name), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, std::any arg) {
  auto it = routineFactories_.find(name);
  if (it == routineFactories_.end()) {
    Log::Error("StartRoutine: no routine named '" + std::string(name) + "' on '" +
               (object_ ? object_->name() : std::string()) + "'");
    return {};
  }
  // Tested before the factory runs, so an inactive object causes none of its side effects. The
  // final StartRoutine tests again, as the factory may have changed the object's state.
  if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
    Log::Error("Routine '" + std::string(name) + "' could not start: '" + (object_ ? object_->name() : std::string()) +
               "' is not active");
    return {};
  }
  Routine routine;
  // Covers only the making of the routine: its body starts suspended, and exceptions from it are
  // kept in its promise.
  try {
    auto factory = it->second;  // the factory may re-register itself
    routine = factory(arg);
  } catch (const std::exception& e) {
    Log::Error("Routine '" + std::string(name) + "' could not start: " + e.what());
    return {};
  } catch (...) {
    Log::Error("Routine '" + std::string(name) + "' could not start: unknown exception");
    return {};
  }
  return StartRoutine(name, std::move(routine));
}

// An empty name stops the routines that were started without one.
void Component::StopRoutine(std::string_view name) {
  if (!object_) return;
  // Uses GetSystem, not Of, so that stopping does not add a system where none exists.
  if (auto* s = world().GetSystem<RoutineSystem>()) s->StopOwned(*this, true, name);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (!object_) return;
  if (auto* s = world().GetSystem<RoutineSystem>()) s->Stop(*this, handle);
}

void Component::StopAllRoutines() {
  if (!object_) return;
  if (auto* s = world().GetSystem<RoutineSystem>()) s->StopOwned(*this, false, {});
}

void Component::RegisterRoutine(std::string name, std::function<Routine(const std::any&)> factory) {
  // Registering a name again replaces its factory; routines already started from the old one keep
  // running.
  routineFactories_[std::move(name)] = std::move(factory);
}

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
  routineFactories_[std::move(name)] = [f = std::move(factory)](const std::any&) { return f(); };
}

}  // namespace engine
