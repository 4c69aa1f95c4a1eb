#pragma once
#include <functional>
#include <string_view>

#include "engine/Component.h"

/// The desktop stand-in of the device's internet-reachability checker. It holds a status and reports
/// every change of it to its status-changed callback. Until its first check the status is `Error`; the
/// first check runs in the first frame it is enabled and then one every `kCheckInterval` seconds. A
/// desktop build has no captive portals to verify, so a check reports the simulated network state
/// (`Verified` unless a test or the driver sets another); the calls made are recorded.
class ReachabilityChecker : public engine::Component {
 public:
  enum class Status : int { Offline = 0, PendingVerification = 1, Error = 2, Mismatch = 3, Verified = 4 };
  static constexpr double kCheckInterval = 5.0;

  /// What the next check reports, for every checker of the run.
  static void SetSimulatedStatus(Status s);
  static Status SimulatedStatus();
  /// The status's name ("Verified" ...).
  static std::string_view StatusName(Status s);

  Status status() const { return status_; }
  /// Called with the new status whenever a check changes it.
  std::function<void(Status)> statusChangedDelegate;

  void Update() override;
  /// Checks at once (the next check then follows `kCheckInterval` seconds later).
  void CheckNow();

 private:
  Status status_ = Status::Error;
  double nextCheck_ = -1;
};
