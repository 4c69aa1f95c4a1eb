#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// The social network's analytics SDK as this desktop build has it: it initialises at once, sends
/// nothing off the machine, and keeps every app event it accepted for the rest of the run (tests read
/// them). Like the real SDK it accepts app events only once initialised. Main thread only.
class SocialAnalyticsSdk {
 public:
  using Value = std::variant<int, double, std::string>;
  using Parameters = std::map<std::string, Value>;
  /// One accepted app event.
  struct AppEvent {
    std::string name;
    std::optional<float> valueToSum;
    Parameters parameters;
  };

  /// The name of the SDK's standard app event for spent in-game credits.
  static constexpr const char* kSpentCreditsEvent = "spent_credits";

  static bool IsInitialized();
  /// Starts the SDK; `onInitComplete` (may be empty) runs once it is ready, here before Init returns.
  static void Init(std::function<void()> onInitComplete);
  /// Reports the app as activated (started or resumed).
  static void ActivateApp();
  /// The SDK's own logging of app events (on until switched off).
  static void SetAutoLogAppEventsEnabled(bool on);
  /// The SDK's collection of the advertiser id (off until switched on).
  static void SetAdvertiserIdCollectionEnabled(bool on);
  /// Sends an app event; before initialisation it is dropped with a warning.
  static void LogAppEvent(std::string name, std::optional<float> valueToSum, Parameters parameters);

  // What the SDK was told.
  static const std::vector<AppEvent>& AppEvents();
  static int InitCount();
  static int ActivationCount();
  static bool AutoLogAppEventsEnabled();
  static bool AdvertiserIdCollectionEnabled();
  /// Tests only: back to an uninitialised SDK that was told nothing.
  static void ResetForTests();
};

}  // namespace platform
