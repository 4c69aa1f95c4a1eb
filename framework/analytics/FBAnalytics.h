#pragma once
#include <string>

/// The social network's analytics glue: starts its SDK at load and sends it the three level events,
/// mirrored to the mobile analytics SDK once that has started (FirebaseAnalyticsInitialize). Events
/// sent before the social SDK is initialised are dropped for both. Main thread only.
class FBAnalytics {
 public:
  /// Run once when the app loads: reports the app as activated when the SDK is already initialised,
  /// else initialises it with CallbackInit as its completion handler; and the same again at every
  /// resume of the app for the rest of the process (pauses themselves do nothing).
  static void RuntimeInit();
  /// The SDK is initialised: switches its own logging of app events off and its collection of the
  /// advertiser id on, and reports the app as activated.
  static void CallbackInit();

  /// "level_start" with the parameter "level".
  static void LogLevelStart(int level);
  /// "level_success" with the parameter "level".
  static void LogLevelSuccess(int level);
  /// "level_failed" with the parameter "level".
  static void LogLevelFailed(int level);
  /// The SDK's spent-credits event with `amount` to sum and the parameter "itemname"; nothing before the
  /// SDK is initialised.
  static void LogSpent(int amount, const std::string& itemname);

 private:
  static void LogLevelEvent(const char* name, int level);
  /// Activates or initialises the SDK.
  static void ActivateOrInit();
};
