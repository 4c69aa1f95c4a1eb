#pragma once

namespace platform {

/// The game analytics SDK as this desktop build has it: started once by the start-up scene; nothing
/// leaves the machine. Main thread only.
class GameAnalyticsSdk {
 public:
  static void Initialize();
  static int InitializeCount();
  /// Tests only: a fresh SDK.
  static void ResetForTests();
};

}  // namespace platform
