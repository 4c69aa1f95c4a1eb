#pragma once
// A world on the virtual clock with the framework's routine host, an event table and a fresh desktop
// mediation SDK, for the mediation ad source and its objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/RecordsTestSupport.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "framework/ads/AdCallbacks.h"
#include "framework/ads/AdType.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/GameEventManager.h"
#include "platform/AdMediationSdk.h"

namespace mediation_test {

using platform::AdFormat;
using platform::AdMediationSdk;
using platform::AdOutcome;
using Zorvane::Ads::AdType;

/// One answer a show request got.
struct Answer {
  bool success, cancelled;
  AdType type;
  bool operator==(const Answer&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Answer& a) {
  return os << "(" << a.success << ", " << a.cancelled << ", " << static_cast<int>(a.type) << ")";
}

class MediationWorld {
 public:
  MediationWorld() : box("mediation") {
    AdMediationSdk::ResetForTests();
    engine::Screen::Reset();
    host = Zorvane::Util::CoroutineManager::Instance();
  }
  ~MediationWorld() {
    AdMediationSdk::ResetForTests();
    engine::Screen::Reset();
  }

  /// The number of recorded SDK calls of `op`.
  static size_t Count(const std::string& op) { return AdMediationSdk::CallsOf(op).size(); }
  /// A callback that records into `answers`.
  Zorvane::Ads::ResultCallback Recorder() {
    return [this](bool s, bool c, AdType t) { answers.push_back({s, c, t}); };
  }

  records_test::Sandbox box;
  engine::World world;
  Zorvane::Util::CoroutineManager* host = nullptr;
  Zorvane::GameEvent::GameEventManager events;
  std::vector<Answer> answers;
};

}  // namespace mediation_test
