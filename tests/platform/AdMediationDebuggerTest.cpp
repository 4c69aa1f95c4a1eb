// The mediation stand-in's debugger page: what it lists and how it closes.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "platform/AdMediationSdk.h"

namespace {

using platform::AdMediationSdk;
using platform::AdOutcome;
using platform::AdFormat;

class MediationDebugger : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    AdMediationSdk::ResetForTests();
  }
  void TearDown() override {
    AdMediationSdk::ResetForTests();
    engine::Log::SetStderr(true);
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) world_.Step(0.01);
  }
  engine::World world_;
};

// The page lists the key (set or not, never its text), the initialised flag and each unit by format
// and number (never its id) with its load state: loading while its answer is due, then loaded or no
// fill; a banner whose load never answers stays loading.
TEST_F(MediationDebugger, ListsTheSdkStateAndEachUnitsLoadState) {
  EXPECT_EQ(AdMediationSdk::DebuggerReport(), "Mediation Debugger\nSDK key: not set\nInitialised: no\nAd units: none");
  AdMediationSdk::SetSdkKey("secret-key");
  AdMediationSdk::InitializeSdk();
  AdMediationSdk::Plan().Set(AdFormat::Interstitial, {AdOutcome::NoFill});
  AdMediationSdk::Plan().Set(AdFormat::Banner, {AdOutcome::Timeout});
  AdMediationSdk::LoadRewardedAd("r1");
  AdMediationSdk::LoadInterstitial("i1");
  AdMediationSdk::CreateBanner("b1", platform::AdViewPosition::BottomCenter);
  AdMediationSdk::LoadInterstitial("i2");  // the plan's next interstitial fills
  const std::string loading = AdMediationSdk::DebuggerReport();
  EXPECT_NE(loading.find("reward 1: loading"), std::string::npos) << loading;
  Advance(0.6);
  const std::string report = AdMediationSdk::DebuggerReport();
  EXPECT_NE(report.find("SDK key: set\nInitialised: yes"), std::string::npos) << report;
  EXPECT_EQ(report.find("secret-key"), std::string::npos);
  EXPECT_EQ(report.find("secret-key"), std::string::npos);
  EXPECT_NE(report.find("\n  banner 1: loading\n  interstitial 1: no fill\n  interstitial 2: loaded\n  reward 1: loaded"),
            std::string::npos)
      << report;
  for (const char* id : {"r1", "i1", "i2", "b1"}) EXPECT_EQ(report.find(id), std::string::npos) << id;
}

// Shown, the page stands in front with the report as its text; a tap anywhere closes it.
TEST_F(MediationDebugger, ShowsThePageUntilATap) {
  EXPECT_FALSE(AdMediationSdk::IsMediationDebuggerShowing());
  AdMediationSdk::ShowMediationDebugger();
  EXPECT_EQ(AdMediationSdk::CallsOf("ShowMediationDebugger").size(), 1u);
  ASSERT_TRUE(AdMediationSdk::IsMediationDebuggerShowing());
  engine::GameObject* page = world_.Find("AdMediationDebugger");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->activeInHierarchy());
  Advance(0.05);
  engine::Input::InjectTap({engine::Screen::width() * 0.3f, engine::Screen::height() * 0.6f});
  Advance(0.05);
  EXPECT_FALSE(AdMediationSdk::IsMediationDebuggerShowing());
}

}  // namespace
