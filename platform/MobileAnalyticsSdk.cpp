/*
 * Gates events on the collection switch: LogEvent appends to the shared state only while
 * collection is on, and a dropped event is not replayed later. The dependency check calls back
 * with the stored answer and does not itself turn collection on.
 */
#include "platform/MobileAnalyticsSdk.h"

namespace platform {
namespace {
struct State {
  MobileAnalyticsSdk::DependencyStatus answer = MobileAnalyticsSdk::DependencyStatus::Available;
  bool collection = false;
  std::vector<MobileAnalyticsSdk::Event> events;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const char* MobileAnalyticsSdk::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

void MobileAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
  // An empty callback is skipped, since calling an empty std::function throws.
  if (onChecked) onChecked(S().answer);
}

void MobileAnalyticsSdk::SetAnalyticsCollectionEnabled(bool on) { S().collection = on; }
bool MobileAnalyticsSdk::AnalyticsCollectionEnabled() { return S().collection; }

void MobileAnalyticsSdk::LogEvent(std::string name, std::string parameterName, int value) {
  if (!S().collection) return;
  S().events.push_back({std::move(name), {{std::move(parameterName), value}}, {}});
}

void MobileAnalyticsSdk::LogEvent(std::string name, std::string parameterName, std::string value) {
  if (!S().collection) return;
  // Fills the text list and leaves the integer list empty, the reverse of the integer overload.
  S().events.push_back({std::move(name), {}, {{std::move(parameterName), std::move(value)}}});
}

const std::vector<MobileAnalyticsSdk::Event>& MobileAnalyticsSdk::Events() { return S().events; }

void MobileAnalyticsSdk::SetDependencyStatusForTests(DependencyStatus status) { S().answer = status; }

void MobileAnalyticsSdk::ResetForTests() { S() = State{}; }

}  // namespace platform
