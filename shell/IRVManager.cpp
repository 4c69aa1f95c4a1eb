/*
 * Stores the latest status the reachability checker reports; it is told of changes and does no
 * polling itself.
 */
#include "shell/IRVManager.h"

#include <string>

#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

void IRVManager::Start() {
  if (!checker.get()) checker = engine::Ref<ReachabilityChecker>(gameObject().GetComponentInChildren<ReachabilityChecker>());
  // If no checker is found, no callback is installed and the status stays at its initial Error,
  // which counts as no network.
  if (ReachabilityChecker* c = checker.get()) c->statusChangedDelegate = [this](Status s) { netStatusChanged(s); };
}

void IRVManager::netStatusChanged(Status newStatus) {
  CurrentNetStatus = newStatus;
  if (StaticSet::IS_LOG)
    engine::Log::Info("net", "CheckCurrentNetStatus : CurrentNetStatus : " + std::string(ReachabilityChecker::StatusName(newStatus)));
}
