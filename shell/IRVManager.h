#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/ReachabilityChecker.h"

/// Keeps the internet-reachability status that popups consult (scene object "IRVManager"). Only
/// `Verified` counts as a usable connection; until the checker reports, the status is `Error`.
class IRVManager : public engine::Component {
 public:
  using Status = ReachabilityChecker::Status;

  /// The checker (found on this object or its children when not set).
  engine::Ref<ReachabilityChecker> checker;
  Status CurrentNetStatus = Status::Error;

  void Start() override;
  /// The checker's status-changed callback.
  void netStatusChanged(Status newStatus);
  bool IsNetworkAvailable() const { return CurrentNetStatus == Status::Verified; }
};
