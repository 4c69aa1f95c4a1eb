#pragma once
#include <optional>

namespace engine {

/// The kinds of player the game can run in.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

/// The platform the program runs on: the build's own, unless a test has set another.
struct Platform {
  static RuntimePlatform Current();
  /// Whether `p` is a desktop player with resizable windows (macOS, Windows).
  static bool IsDesktopWindowed(RuntimePlatform p) {
    return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::OSXPlayer;
  }
  /// Tests only: the platform to report (nullopt: the build's own again).
  static void SetForTests(std::optional<RuntimePlatform> p);
};

}  // namespace engine
