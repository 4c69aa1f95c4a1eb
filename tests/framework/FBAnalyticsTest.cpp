#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/World.h"
#include "framework/analytics/AppsFlyerAnalytics.h"
#include "framework/analytics/FBAnalytics.h"
#include "platform/InstallAttributionSdk.h"

using framework_test::Sandbox;
using platform::MobileAnalyticsSdk;
using platform::SocialAnalyticsSdk;

// The first start initialises the SDK and sets it up in its completion; a later start (the SDK is
// initialised) only reports the app as activated again.
TEST(FBAnalytics, RuntimeInitStartsTheSdkOnce) {
  Sandbox box("fb-init");
  FBAnalytics::RuntimeInit();
  EXPECT_EQ(SocialAnalyticsSdk::InitCount(), 1);
  EXPECT_FALSE(SocialAnalyticsSdk::AutoLogAppEventsEnabled());
  EXPECT_TRUE(SocialAnalyticsSdk::AdvertiserIdCollectionEnabled());
  EXPECT_EQ(SocialAnalyticsSdk::ActivationCount(), 1);
  FBAnalytics::RuntimeInit();
  EXPECT_EQ(SocialAnalyticsSdk::InitCount(), 1);
  EXPECT_EQ(SocialAnalyticsSdk::ActivationCount(), 2);
}

// The level events reach the social SDK once it is initialised, and the mobile SDK besides once that
// has started too; before the social SDK is initialised neither gets anything.
TEST(FBAnalytics, LevelEventsReachTheSdksThatHaveStarted) {
  struct Case {
    bool social, mobile;
  };
  for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string("social ") + (c.social ? "started" : "not started") + ", mobile " +
                 (c.mobile ? "started" : "not started"));
    Sandbox box("fb-levels");
    if (c.social) FBAnalytics::RuntimeInit();
    if (c.mobile) FirebaseAnalyticsInitialize::RuntimeInit();
    FBAnalytics::LogLevelStart(12);
    FBAnalytics::LogLevelSuccess(13);
    FBAnalytics::LogLevelFailed(14);

    const std::vector<std::pair<std::string, int>> expected = {
        {"level_start", 12}, {"level_success", 13}, {"level_failed", 14}};
    std::vector<std::pair<std::string, int>> social;
    for (const auto& e : SocialAnalyticsSdk::AppEvents()) {
      EXPECT_FALSE(e.valueToSum);
      ASSERT_EQ(e.parameters.size(), 1u);
      social.emplace_back(e.name, std::get<int>(e.parameters.at("level")));
    }
    std::vector<std::pair<std::string, int>> mobile;
    for (const auto& e : MobileAnalyticsSdk::Events()) {
      ASSERT_EQ(e.parameters.size(), 1u);
      EXPECT_EQ(e.parameters[0].first, "level");
      mobile.emplace_back(e.name, e.parameters[0].second);
    }
    EXPECT_EQ(social, c.social ? expected : decltype(expected){});
    EXPECT_EQ(mobile, c.social && c.mobile ? expected : decltype(expected){});
  }
}

// An unavailable dependency check leaves the mobile SDK off for the process, with an error naming the answer.
TEST(FirebaseAnalyticsInitialize, StartsOnlyWhenItsDependenciesAreAvailable) {
  Sandbox box("mobile-init");
  engine::LogCapture log;
  MobileAnalyticsSdk::SetDependencyStatusForTests(MobileAnalyticsSdk::DependencyStatus::UnavailableMissing);
  FirebaseAnalyticsInitialize::RuntimeInit();
  EXPECT_FALSE(FirebaseAnalyticsInitialize::IsInitialized);
  EXPECT_FALSE(MobileAnalyticsSdk::AnalyticsCollectionEnabled());
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("UnavailableMissing"));

  MobileAnalyticsSdk::SetDependencyStatusForTests(MobileAnalyticsSdk::DependencyStatus::Available);
  FirebaseAnalyticsInitialize::RuntimeInit();
  EXPECT_TRUE(FirebaseAnalyticsInitialize::IsInitialized);
  EXPECT_TRUE(MobileAnalyticsSdk::AnalyticsCollectionEnabled());
}

// Every resume of the app activates the SDK again (a pause does nothing); spent credits reach the SDK
// with the amount to sum and the item's name, only once it is initialised.
TEST(FBAnalytics, ResumesActivateTheSdkAgainAndSpentCreditsNeedItInitialised) {
  Sandbox box("fb-resume");
  engine::World world;
  FBAnalytics::LogSpent(5, "Hammer");
  EXPECT_TRUE(SocialAnalyticsSdk::AppEvents().empty());
  FBAnalytics::RuntimeInit();
  const int activations = SocialAnalyticsSdk::ActivationCount();
  world.SendApplicationPause(true);
  EXPECT_EQ(SocialAnalyticsSdk::ActivationCount(), activations);
  world.SendApplicationPause(false);
  EXPECT_EQ(SocialAnalyticsSdk::ActivationCount(), activations + 1);
  EXPECT_EQ(SocialAnalyticsSdk::InitCount(), 1);

  FBAnalytics::LogSpent(5, "Hammer");
  ASSERT_EQ(SocialAnalyticsSdk::AppEvents().size(), 1u);
  const auto& spent = SocialAnalyticsSdk::AppEvents()[0];
  EXPECT_EQ(spent.name, SocialAnalyticsSdk::kSpentCreditsEvent);
  EXPECT_EQ(spent.valueToSum, 5.0f);
  EXPECT_EQ(std::get<std::string>(spent.parameters.at("itemname")), "Hammer");

  // A resume before the SDK was ever initialised starts its initialisation.
  SocialAnalyticsSdk::ResetForTests();
  world.SendApplicationPause(false);
  EXPECT_EQ(SocialAnalyticsSdk::InitCount(), 1);
}

// The second attribution service starts with the build's developer key and the app's id; a build
// without the key does not start it and says so without writing any key.
TEST(AppsFlyerAnalytics, StartsWithTheBuildsKeyAndAppId) {
  Sandbox box("install-attribution");
  AppsFlyerAnalytics::RuntimeInit();
  EXPECT_TRUE(platform::InstallAttributionSdk::Started());
  EXPECT_TRUE(platform::InstallAttributionSdk::StartedWithTheKeySet());
  EXPECT_EQ(platform::InstallAttributionSdk::AppId(), BuildSettings::GetString("ApplicationIdentifier").value_or("?"));

  platform::InstallAttributionSdk::ResetForTests();
  box.WriteAsset("Settings/build_settings.json", "{}");
  BuildSettings::Reset();
  engine::LogCapture log;
  AppsFlyerAnalytics::RuntimeInit();
  EXPECT_FALSE(platform::InstallAttributionSdk::Started());
  EXPECT_EQ(log.CountErrors(), 1);
}
