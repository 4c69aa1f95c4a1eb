#pragma once
// A sandbox for the ad manager and analytics tests: its own preferences file and an asset root in
// front of the packaged assets, a fixed clock, a fresh user record, quiet logs, and every singleton and
// recording stand-in of the ads and analytics forgotten before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "board/GamePlayDatas.h"
#include "data/BuildSet.h"
#include "data/BuildSettings.h"
#include "data/DateTime.h"
#include "data/RecordsTestSupport.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "framework/analytics/FirebaseAnalyticsInitialize.h"
#include "platform/AttributionSdk.h"
#include "platform/GameAnalyticsSdk.h"
#include "platform/InstallAttributionSdk.h"
#include "platform/MobileAnalyticsSdk.h"
#include "platform/SocialAnalyticsSdk.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace framework_test {

namespace fs = std::filesystem;

/// The fixed "now" of the sandbox.
inline DateTime Now() { return DateTime::FromParts(2024, 5, 20, 12, 0, 0, 0, DateTime::Kind::Local); }
/// `seconds` before Now().
inline DateTime SecondsAgo(int64_t seconds) {
  return DateTime(Now().Ticks() - seconds * DateTime::kTicksPerSecond, DateTime::Kind::Local);
}

/// The records sandbox (own folder, preferences and asset root, quiet logs, local-data singletons
/// forgotten), with the ads and analytics forgotten too, a fixed clock and a fresh user record.
class Sandbox : public records_test::Sandbox {
 public:
  explicit Sandbox(std::string_view tag) : records_test::Sandbox(tag) {
    Forget();
    DateTime::SetNowForTests(Now());
    Tarvello::LocalData::UserDataManager::RuntimeInit();
  }
  ~Sandbox() { Forget(); }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  static AdNetworkManager& Ads() { return *AdNetworkManager::Instance(); }
  static Tarvello::LocalData::UserData& User() { return Tarvello::LocalData::UserDataManager::Instance()->Data(); }

 private:
  static void Forget() {
    AdNetworkManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::ResetForTests();
    AdjustLogEvent::ResetForTests();
    BuildSettings::Reset();
    BuildSet::CurrentPlatformType = BuildSet::PlatformType::android;
    FirebaseAnalyticsInitialize::IsInitialized = false;
    platform::AttributionSdk::ResetForTests();
    platform::SocialAnalyticsSdk::ResetForTests();
    platform::MobileAnalyticsSdk::ResetForTests();
    platform::InstallAttributionSdk::ResetForTests();
    platform::GameAnalyticsSdk::ResetForTests();
    GamePlayDatas::GamePlayCount = 0;
    GamePlayDatas::InterstitialTimeStart = DateTime::MinValue();
    StaticSet::IS_EFFECT_SOUND = StaticSet::IS_MUSIC_SOUND = true;
    AudioPlay_Manager::isEffect = AudioPlay_Manager::isMusic = true;
    AudioPlay_Manager::aoBGM = {};
    DateTime::SetNowForTests(std::nullopt);
  }
};

}  // namespace framework_test
