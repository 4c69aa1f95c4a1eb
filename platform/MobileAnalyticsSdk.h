#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The mobile analytics SDK as this desktop build has it: its dependency check answers at once (with
/// Available unless a test says otherwise), nothing leaves the machine, and every event it accepted is
/// kept for the rest of the run (tests read them). Events are accepted only while analytics
/// collection is on, which it is not until switched on. Main thread only.
class MobileAnalyticsSdk {
 public:
  /// The answer of the dependency check.
  enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdating, UnavailableOther };
  /// The status's name ("Available", "UnavailableMissing", ...).
  static const char* StatusName(DependencyStatus status);

  /// One accepted event with its integer and text parameters.
  struct Event {
    std::string name;
    std::vector<std::pair<std::string, int>> parameters;
    std::vector<std::pair<std::string, std::string>> textParameters;
  };

  /// Checks (and where it can, fixes) what the SDK needs on the device; `onChecked` gets the answer,
  /// here before the call returns.
  static void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked);
  static void SetAnalyticsCollectionEnabled(bool on);
  static bool AnalyticsCollectionEnabled();
  /// Sends an event with one integer parameter; dropped while collection is off.
  static void LogEvent(std::string name, std::string parameterName, int value);
  /// Sends an event with one text parameter; dropped while collection is off.
  static void LogEvent(std::string name, std::string parameterName, std::string value);
  static const std::vector<Event>& Events();

  /// Tests only: the answer the next dependency checks give.
  static void SetDependencyStatusForTests(DependencyStatus status);
  /// Tests only: back to a fresh SDK (collection off, no events, checks answering Available).
  static void ResetForTests();
};

}  // namespace platform
