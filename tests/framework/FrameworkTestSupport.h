#pragma once
// A sandbox for the ad manager and analytics tests: its own preferences file and an asset root in
// front of the packaged assets, a fixed clock, a fresh user record, quiet logs, and every singleton and
// recording stand-in of the ads and analytics forgotten before and after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "board/GamePlayDatas.h"
#include "data/BuildSet.h"
#include "data/BuildSettings.h"
#include "data/DateTime.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "framework/analytics/FirebaseAnalyticsInitialize.h"
#include "platform/AttributionSdk.h"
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

class Sandbox {
 public:
  explicit Sandbox(std::string_view tag) {
    static std::atomic<int> n{0};
    dir = fs::temp_directory_path() / (std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    engine::Log::SetStderr(false);
    Forget();
    engine::Prefs::Open(dir / "prefs.json");
    engine::Resources::SetRoots({dir / "assets", BS_ASSETS_DIR});
    DateTime::SetNowForTests(Now());
    Tarvello::LocalData::UserDataManager::RuntimeInit();
  }
  ~Sandbox() {
    Forget();
    engine::Prefs::Close();
    engine::Resources::Reset();
    engine::Log::SetStderr(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  /// Writes a file below the sandbox's asset root ("Settings/build_settings.json").
  void WriteAsset(std::string_view path, std::string_view content) const {
    fs::path p = dir / "assets" / path;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }

  static AdNetworkManager& Ads() { return *AdNetworkManager::Instance(); }
  static Tarvello::LocalData::UserData& User() { return Tarvello::LocalData::UserDataManager::Instance()->Data(); }

  fs::path dir;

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
    GamePlayDatas::GamePlayCount = 0;
    GamePlayDatas::InterstitialTimeStart = DateTime::MinValue();
    StaticSet::IS_EFFECT_SOUND = StaticSet::IS_MUSIC_SOUND = true;
    AudioPlay_Manager::isEffect = AudioPlay_Manager::isMusic = true;
    AudioPlay_Manager::aoBGM = {};
    DateTime::SetNowForTests(std::nullopt);
  }
};

}  // namespace framework_test
