#pragma once
#include <string>

/// Build constants: the store platform of this build and the game server's base address.
class BuildSet {
 public:
  enum class PlatformType { ios = 0, android = 1, amazon = 2 };
  static inline PlatformType CurrentPlatformType = PlatformType::android;
  /// Base address of a game server (a build setting, "ServerURL"); "" until Init().
  static inline std::string ServerURL;

  /// Reads ServerURL from the build settings.
  static void Init();
};
