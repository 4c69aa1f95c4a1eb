/*
 * Runs the desktop ad mediation SDK frame by frame and checks the events, overlay and banner strip
 * it produces, then the plan that decides how each ad request ends. Load and show calls get their
 * answers while the world advances, so the tests step time between a call and its expectation. The
 * fixture writes each rewarded event into a journal, which lets a test compare a whole sequence at
 * once. The plan tests need no world and call Parse, Random and Next directly.
 */
#include "platform/AdMediationSdk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "MediationTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteArt.h"
#include "platform/AdMediationPlan.h"

using namespace mediation_test;
using platform::AdMediationPlan;

namespace {

const std::string kUnit = "unit-r";

// Subscribes to the rewarded events before a test body runs, so none is missed. The journal keeps
// a short word per event and drops unit ids and error codes; what it proves is which events came,
// how often and in what order.
class DesktopMediationSdk : public ::testing::Test, public MediationWorld {
 protected:
  DesktopMediationSdk() {
    AdMediationSdk::OnRewardedAdLoaded().Add(this, [this](const std::string&) { journal.push_back("loaded"); });
    AdMediationSdk::OnRewardedAdLoadFailed().Add(this, [this](const std::string&, int) { journal.push_back("load failed"); });
    AdMediationSdk::OnRewardedAdDisplayFailed().Add(this, [this](const std::string&, int) { journal.push_back("display failed"); });
    AdMediationSdk::OnRewardedAdReceivedReward().Add(this, [this](const std::string&, const std::string&, int) {
      journal.push_back("reward");
    });
    AdMediationSdk::OnRewardedAdHidden().Add(this, [this](const std::string&) { journal.push_back("hidden"); });
  }
  // Finds an object by its path below the SDK's root, with a slash between parent and child. Gives
  // null when there is no root or no such object, so callers check before using it.
  engine::GameObject* Part(const std::string& name) const {
    engine::GameObject* root = AdMediationSdk::Root();
    engine::Transform* t = root ? root->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  // An overlay that doesn't exist counts as not shown, and one under an inactive parent does too.
  bool OverlayShown() const {
    engine::GameObject* overlay = Part("AdFullScreen");
    return overlay && overlay->activeInHierarchy();
  }
  std::vector<std::string> journal;
};

TEST_F(DesktopMediationSdk, InitialisesInTheNextFrameAndAnswersLoadsHalfASecondLater) {
  int initialised = 0;
  AdMediationSdk::OnSdkInitialized().Add(this, [&initialised] { ++initialised; });
  AdMediationSdk::InitializeSdk();
  EXPECT_FALSE(AdMediationSdk::IsSdkInitialized());
  world.Step(1.0 / 60);
  EXPECT_TRUE(AdMediationSdk::IsSdkInitialized());
  EXPECT_EQ(initialised, 1);

  AdMediationSdk::LoadRewardedAd(kUnit);
  // The two waits bracket the half second: nothing at 0.45 s, the answer by 0.55 s.
  world.Advance(0.45);
  EXPECT_TRUE(journal.empty());
  world.Advance(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(AdMediationSdk::IsRewardedAdReady(kUnit));
  EXPECT_EQ(AdMediationSdk::Calls(), (std::vector<AdMediationSdk::Call>{{"InitializeSdk", ""}, {"LoadRewardedAd", kUnit}}));
}

TEST_F(DesktopMediationSdk, TheFullScreenOverlayShowsFiveSecondsThenRewardsAndHides) {
  AdMediationSdk::LoadRewardedAd(kUnit);
  world.Advance(0.6);
  AdMediationSdk::ShowRewardedAd(kUnit);
  EXPECT_TRUE(OverlayShown());
  EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady(kUnit));  // the shown ad is used up
  // In front of everything and taking the touches, kept across scene loads.
  engine::GameObject* overlay = Part("AdFullScreen");
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay->GetComponent<engine::UIControl>(), nullptr);
  EXPECT_LT(overlay->transform().position().z, -600.0f);
  EXPECT_TRUE(world.IsPersistent(*AdMediationSdk::Root()));
  // With scaled time stopped, an ad counting game time would never reach its end, and the overlay
  // would still be up at 5.1 s.
  engine::Time::SetTimeScale(0);  // the ad runs on real time
  world.Advance(4.9);
  EXPECT_TRUE(OverlayShown());
  world.Advance(0.2);
  // The time scale is global, so it is put back before the checks.
  engine::Time::SetTimeScale(1);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "reward", "hidden"}));
}

TEST_F(DesktopMediationSdk, TheCloseControlEndsTheAdEarlyWithoutAReward) {
  AdMediationSdk::LoadRewardedAd(kUnit);
  world.Advance(0.6);
  AdMediationSdk::ShowRewardedAd(kUnit);
  world.Advance(1.0);
  engine::GameObject* close = Part("AdFullScreen/Btn_AdClose");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->activeInHierarchy());
  close->GetComponent<engine::UIControl>()->onClick.Invoke();
  EXPECT_FALSE(OverlayShown());
  // Runs past the moment the full five seconds would have ended, so a late reward or a second
  // "hidden" would land in the journal.
  world.Advance(6.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "hidden"}));
}

TEST_F(DesktopMediationSdk, PlannedOutcomesAreTakenInOrderThenFill) {
  std::string error;
  AdMediationSdk::SetPlan(*AdMediationPlan::Parse("reward=nofill,timeout,displayfail,close", 0, error));
  // One row per load: four for the planned outcomes and a fifth for the fill that follows once the
  // plan is used up. The timeout row is empty because that load sends no event at all.
  const std::vector<std::string> expected[] = {
      {"load failed"}, {}, {"loaded", "display failed"}, {"loaded", "hidden"}, {"loaded", "reward", "hidden"}};
  for (const auto& want : expected) {
    journal.clear();
    AdMediationSdk::LoadRewardedAd(kUnit);
    world.Advance(0.6);
    // Loads that ended in no fill or timeout leave nothing ready; showing anyway would add a
    // "display failed" to their rows.
    if (AdMediationSdk::IsRewardedAdReady(kUnit)) AdMediationSdk::ShowRewardedAd(kUnit);
    world.Advance(6.0);
    EXPECT_EQ(journal, want);
  }
  // A full-screen show with nothing loaded fails to display.
  journal.clear();
  AdMediationSdk::ShowRewardedAd(kUnit);
  world.Advance(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"display failed"}));
}

TEST_F(DesktopMediationSdk, TheBannerStripShowsAtTheBottomCentreOnceLoadedAndShown) {
  AdMediationSdk::CreateBanner("unit-b", platform::AdViewPosition::BottomCenter);
  // Asking to show before the load has finished is remembered: the strip turns active once the ad
  // arrives, without a second call.
  AdMediationSdk::ShowBanner("unit-b");
  engine::GameObject* strip = Part("AdBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->activeInHierarchy());  // not loaded yet
  world.Advance(0.6);
  EXPECT_TRUE(strip->activeInHierarchy());
  // 320 x 50 pixels at the bottom of the 960-pixel screen, 100 pixels a unit.
  EXPECT_NEAR(strip->transform().position().x, 0.0f, 1e-4f);
  // The screen is 9.6 units high, so its bottom edge lies at -4.8; half the strip's 0.5 units puts
  // the centre at -4.55.
  EXPECT_NEAR(strip->transform().position().y, -4.8f + 0.25f, 1e-4f);
  // In pixels, with 160 left free on either side of the 320 and y counted from the bottom edge.
  EXPECT_EQ(AdMediationSdk::GetBannerLayout("unit-b"), (engine::Rect{160, 0, 320, 50}));
  EXPECT_FLOAT_EQ(AdMediationSdk::GetAdaptiveBannerHeight(), 50.0f);
  AdMediationSdk::HideBanner("unit-b");
  world.Advance(0.1);
  EXPECT_FALSE(strip->activeInHierarchy());
}

TEST(AdMediationPlan, ReadsPlansAndRefusesBadOnes) {
  struct Case { const char* text; bool ok; };
  // Empty text and "random" are valid plans, and spaces around names are ignored. The refused ones
  // lack an outcome list, name an unknown format, or name an unknown outcome.
  for (const Case& c : {Case{"", true}, Case{"random", true}, Case{"banner=nofill;interstitial=fill,timeout", true},
                        Case{" reward = close , reward ", true}, Case{"banner", false}, Case{"video=fill", false},
                        Case{"banner=maybe", false}}) {
    std::string error;
    const auto plan = AdMediationPlan::Parse(c.text, 7, error);
    EXPECT_EQ(plan.has_value(), c.ok) << c.text;
    // The error text must be filled exactly when no plan comes back.
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
  std::string error;
  auto plan = *AdMediationPlan::Parse("banner=nofill;interstitial=fill,timeout", 0, error);
  // Each format steps through its own list: the third interstitial is past its two entries and
  // fills, the banner still gets its first entry, and rewarded, absent from the plan, fills
  // straight away.
  EXPECT_EQ(plan.Next(platform::AdFormat::Interstitial), AdOutcome::Fill);
  EXPECT_EQ(plan.Next(platform::AdFormat::Interstitial), AdOutcome::Timeout);
  EXPECT_EQ(plan.Next(platform::AdFormat::Interstitial), AdOutcome::Fill);
  EXPECT_EQ(plan.Next(platform::AdFormat::Banner), AdOutcome::NoFill);
  EXPECT_EQ(plan.Next(platform::AdFormat::Rewarded), AdOutcome::Fill);
}

TEST(AdMediationPlan, RandomModeRepeatsForASeedAndKeepsToTheFormatsOutcomes) {
  auto a = AdMediationPlan::Random(42), b = AdMediationPlan::Random(42), c = AdMediationPlan::Random(43);
  // A separate plan for the other formats, because drawing them from a would shift its sequence
  // away from b's.
  auto other = AdMediationPlan::Random(42);
  std::vector<AdOutcome> fromA, fromB, fromC;
  // Indexed by the outcome's integer value, so the size must stay above the highest value a
  // rewarded ad can give.
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 200; ++i) {
    fromA.push_back(a.Next(platform::AdFormat::Rewarded));
    fromB.push_back(b.Next(platform::AdFormat::Rewarded));
    fromC.push_back(c.Next(platform::AdFormat::Rewarded));
    ++seen[static_cast<int>(fromA.back())];
    const AdOutcome banner = other.Next(platform::AdFormat::Banner);
    EXPECT_TRUE(banner == AdOutcome::Fill || banner == AdOutcome::NoFill || banner == AdOutcome::Timeout);
    EXPECT_NE(other.Next(platform::AdFormat::Interstitial), AdOutcome::Reward);
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  for (int n : seen) EXPECT_GT(n, 0);  // every rewarded outcome comes up
}

// Checks only that the three names are in the sprite art list; the drawn pixels are not compared.
TEST(AdMediationArt, DrawsTheOverlayTheCloseControlAndTheBanner) {
  for (const char* name : {"AdStandIn_FullScreen", "Btn_AdClose", "AdStandIn_Banner"}) {
    const auto names = engine::SpriteArtNames();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

}  // namespace
