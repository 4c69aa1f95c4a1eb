/*
 * Polls one simulated status from each checker's update and passes changes on to its delegate. All
 * checkers read the same value, but each keeps its own last status and timer.
 */
#include "platform/ReachabilityChecker.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
ReachabilityChecker::Status gSimulated = ReachabilityChecker::Status::Verified;
}

void ReachabilityChecker::SetSimulatedStatus(Status s) { gSimulated = s; }
ReachabilityChecker::Status ReachabilityChecker::SimulatedStatus() { return gSimulated; }

std::string_view ReachabilityChecker::StatusName(Status s) {
  switch (s) {
    case Status::Offline: return "Offline";
    case Status::PendingVerification: return "PendingVerification";
    case Status::Error: return "Error";
    case Status::Mismatch: return "Mismatch";
    case Status::Verified: return "Verified";
  }
  return "Error";
}

void ReachabilityChecker::Update() {
  const double now = world().clock().realtimeSinceStartup();
  // The initial -1 makes the first update check at once; after a check at 10.0 s the next waits
  // until 15.0 s.
  if (nextCheck_ >= 0 && now < nextCheck_) return;
  CheckNow();
}

void ReachabilityChecker::CheckNow() {
  nextCheck_ = world().clock().realtimeSinceStartup() + kCheckInterval;
  if (gSimulated == status_) return;
  // Stored before the delegate runs, so a handler reading status() sees the new value.
  status_ = gSimulated;
  if (statusChangedDelegate) statusChangedDelegate(status_);
}
