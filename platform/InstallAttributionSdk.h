#pragma once
#include <string>

namespace platform {

/// The second attribution service's SDK as this desktop build has it: it only needs to be started with
/// the build's developer key and the app's id; nothing leaves the machine, and what it was told is kept
/// for tests (the key only as whether it was given: it is a secret of the build and never logged).
/// Main thread only.
class InstallAttributionSdk {
 public:
  static void SetDevKey(const std::string& devKey);
  static void SetAppId(const std::string& appId);
  /// Starts the SDK with `devKey`.
  static void Start(const std::string& devKey);

  static bool Started();
  static const std::string& AppId();
  /// Whether the key given to Start matches the one set before (both non-empty).
  static bool StartedWithTheKeySet();
  /// Tests only: a fresh SDK.
  static void ResetForTests();
};

}  // namespace platform
