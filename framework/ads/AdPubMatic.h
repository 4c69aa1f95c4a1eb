#pragma once
#include <string>

namespace AdImpl {

/// The header-bidding SDK's glue: its start-up with the game's store page, and test helpers that set
/// the header-bidding adapter's test, debug and profile parameters on the mediation SDK's ad units.
class AdPubMatic {
 public:
  /// Gives the SDK the application information with the game's page on the Android app store
  /// (build setting "GooglePlayStoreURL", with "hl" = "en_US" and "gl" = "US").
  void Initialize();
  void EnableBannerTestMode(const std::string& adUnitId);
  void EnableInterstitialTestMode(const std::string& adUnitId);
  void EnableRewardTestMode(const std::string& adUnitId);
  void EnableBannerTestProfile(const std::string& adUnitId);
  void EnableInterstitialTestProfile(const std::string& adUnitId);
  void EnableRewardTestProfile(const std::string& adUnitId);

  /// The adapter's parameter keys.
  static constexpr const char* kTestModeKey = "test_mode";
  static constexpr const char* kDebugModeKey = "debug_mode";
  static constexpr const char* kProfileVersionKey = "profile_version";
};

}  // namespace AdImpl
