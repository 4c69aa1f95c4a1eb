/*
 * Keeps one component as the host of routines and forwards start and stop requests to the
 * component's own routine functions. Awake sets the static pointer and OnDestroy clears it, so
 * Instance relies on both to know whether a host exists.
 */
#include "framework/core/CoroutineManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace Zorvane::Util {

CoroutineManager* CoroutineManager::_instance = nullptr;

CoroutineManager* CoroutineManager::Instance() {
  if (_instance) return _instance;
  engine::World* world = engine::World::Current();
  // Callers get null here and must check for it before starting a routine.
  if (!world) {
    engine::Log::Error("CoroutineManager: no world to host the routines");
    return nullptr;
  }
  engine::GameObject& host = world->CreateObject("CoroutineManager");
  host.AddComponent<CoroutineManager>();  // registers itself in Awake
  world->DontDestroyOnLoad(host);
  return _instance;
}

void CoroutineManager::Awake() {
  // A host placed in a scene arrives here without Instance; the first one to awake keeps the role.
  if (!_instance) {
    _instance = this;
  } else if (_instance != this) {
    engine::Log::Error("Duplicate Coroutine Manager. " + gameObject().name());
    world().Destroy(gameObject());
    return;
  }
  registered_ = true;
  waitForOneSecond_ = engine::Seconds(1.0);
  waitForEndOfFrame_ = engine::EndOfFrame();
  waitForFixedUpdate_ = engine::NextFixedStep();
}

// A duplicate's destruction leaves the pointer alone, since it still names the registered host.
void CoroutineManager::OnDestroy() {
  // The host's object went (its scene unloaded, or its world ended): the next Instance makes a new one.
  if (_instance == this) _instance = nullptr;
}

engine::RoutineHandle CoroutineManager::Coroutine(engine::Routine routine) {
  return StartRoutine(std::move(routine));
}

engine::RoutineHandle CoroutineManager::Coroutine(std::string_view name, engine::Routine routine) {
  return StartRoutine(name, std::move(routine));
}

void CoroutineManager::Stop(const engine::RoutineHandle& handle) { StopRoutine(handle); }

void CoroutineManager::Stop(std::string_view name) { StopRoutine(name); }

}  // namespace Zorvane::Util
