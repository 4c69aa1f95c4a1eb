/*
 * Runs routines handed over as packages, either at once or one after another from a queue. An
 * `Await` package passes from RegistAction through the queue to NextAction, which raises
 * isReservationExcute and has StartAction run it; when the routine ends, it lowers the flag and
 * calls NextAction for the one behind it. The queue and the running manager are static, while the
 * flags belong to each manager.
 */
#include "shell/ActionLoopManager.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Log.h"

bool ActionLoopManager::RegistAction(ActionPackage package) {
  ActionLoopManager* manager = mInstance.get();
  if (!manager) {
    engine::Log::Warning("ActionLoopManager / RegistAction : no running manager; the action is refused");
    return false;
  }
  switch (package.mActionStartType) {
    case ActionStartType::Await:
      actionQueue.push_back(std::move(package));
      manager->NextAction();
      return true;
    case ActionStartType::Now:
      manager->StartAction(std::move(package));
      return true;
  }
  engine::Log::Warning("ActionLoopManager / RegistAction : unknown start type " +
                       std::to_string(static_cast<int32_t>(package.mActionStartType)) + "; the action is ignored");
  return false;
}

ActionLoopManager* ActionLoopManager::Instance() { return mInstance.get(); }

size_t ActionLoopManager::QueuedCount() { return actionQueue.size(); }

void ActionLoopManager::Init() {
  actionQueue.clear();
  if (!mInstance.get()) mInstance = engine::Ref<ActionLoopManager>(this);
}

void ActionLoopManager::StartAction(ActionPackage package) {
  if (!gameObject().activeInHierarchy()) {
    // A routine cannot start on an inactive object; the queue must not wait for one that never runs.
    engine::Log::Warning("ActionLoopManager / StartAction : the manager is inactive; the action is dropped");
    // NextAction raised the flag just before this call. Left up, it would stop every later take;
    // lowered, the packages still queued go on at the next `Await` registration.
    if (package.mActionStartType == ActionStartType::Await) isReservationExcute = false;
    return;
  }
  StartRoutine("StartAction_Coroutine", StartAction_Coroutine(std::move(package)));
}

engine::Routine ActionLoopManager::StartAction_Coroutine(ActionPackage package) {
  if (package.mActionLoopDelegate) {
    engine::Routine routine = package.mActionLoopDelegate(package.mObjs);
    if (routine) {
      try {
        // A failure while waiting ends here, so the code below still lowers the flag and the queue
        // moves on.
        co_await routine;
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("ActionLoopManager / StartAction_Coroutine : the action failed: ") + e.what());
      } catch (...) {
        engine::Log::Error("ActionLoopManager / StartAction_Coroutine : the action failed");
      }
    }
  }
  if (package.mActionStartType == ActionStartType::Await) {
    isReservationExcute = false;
    NextAction();
  }
}

void ActionLoopManager::NextAction() {
  std::lock_guard<std::recursive_mutex> lock(thisLock);
  if (taking_) {
    takeAgain_ = true;
    return;
  }
  taking_ = true;
  do {
    takeAgain_ = false;
    if (actionQueue.empty()) {
      isReservationExcute = false;
      break;
    }
    // The flag stays up: the routine now running calls NextAction itself when it ends.
    if (isReservationExcute) break;
    isReservationExcute = true;
    ActionPackage next = std::move(actionQueue.front());
    actionQueue.pop_front();
    // If queued A, B and C all end within this call, A's end lowers the flag and its nested
    // NextAction only sets takeAgain_; the loop then takes B, and C in the same way.
    StartAction(std::move(next));
  } while (takeAgain_);
  taking_ = false;
}

void ActionLoopManager::OnDisable() {
  // Its routines end with the object: a queued one that was running will never start the next.
  isReservationExcute = false;
}

void ActionLoopManager::OnDestroy() {
  // Destroying a manager that is not the running one leaves the running one in place.
  if (mInstance.get() == this) mInstance = {};
}

void ActionLoopManager::ResetForTests() {
  actionQueue.clear();
  mInstance = {};
}
