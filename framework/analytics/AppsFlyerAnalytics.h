#pragma once

/// The second attribution service's glue: it only has to be started.
class AppsFlyerAnalytics {
 public:
  /// Run once when the app loads: gives the SDK the build's developer key (build setting
  /// "AppsFlyerDevKey") and the app's own id (build setting "ApplicationIdentifier"), then starts it
  /// with the same key. Without a key it is not started (logged, the key never is).
  static void RuntimeInit();
};
