#pragma once

/// Starts the mobile analytics SDK at load. Its level events are sent by FBAnalytics once
/// IsInitialized holds. Main thread only.
class FirebaseAnalyticsInitialize {
 public:
  /// True once the SDK passed its dependency check; never reset.
  static inline bool IsInitialized = false;

  /// Run once when the app loads: asks the SDK to check (and where it can, fix) its dependencies;
  /// when they are available, InitializeFirebase, else an error naming the answer (the SDK then stays
  /// off for the process).
  static void RuntimeInit();
  /// Switches analytics collection on and sets IsInitialized.
  static void InitializeFirebase();
};
