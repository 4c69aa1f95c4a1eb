/*
 * Drives the mediation ad source through scripted SDK outcomes on a simulated clock, and checks
 * how each request is answered, when, and after how many loads. A plan gives the outcomes of
 * successive loads for an ad format; it has to be set before a unit is registered, because
 * registering already begins a load. Requests pass Recorder(), whose results collect in the
 * answers list, so its length shows whether a request was answered once, twice or not yet.
 * Full-screen outcomes run as a table, with separate tests for retries, time-outs and overlapping
 * requests. The banner tests cover hidden loading, growing retry delays and the rectangle reported
 * for different screen densities.
 */
#include "framework/ads/AppLovinMaxAdsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediationTestSupport.h"
#include "crosspromo/network/DeviceDetectingUtils.h"
#include "data/BuildSettings.h"
#include "framework/ads/AppLovinMaxBannerAds.h"
#include "framework/ads/AppLovinMaxInterstitialAds.h"
#include "framework/ads/AppLovinMaxRewardedAds.h"
#include "framework/core/HideBannerEvent.h"
#include "framework/core/ShowBannerEvent.h"
#include "platform/AdMediationPlan.h"

using namespace mediation_test;
using Zorvane::Ads::AdRect;
using Zorvane::Ads::AppLovinMaxAdsService;
using Zorvane::CrossPromotion::Utils::DeviceDetectingUtils;

namespace {

const std::string kInterstitialUnit = "unit-interstitial";
const std::string kRewardUnit = "unit-reward";
const std::string kBannerUnit = "unit-banner";

class MediationSource : public ::testing::Test, public MediationWorld {
 protected:
  /// The source started, with the SDK initialised and the given plan.
  void Start(platform::AdMediationPlan plan = {}) {
    // Set before anything can load. With the default empty plan the loads fill, which the tests
    // calling Start() without one rely on.
    AdMediationSdk::SetPlan(std::move(plan));
    source.Initialize();
    world.Advance(0.1);
    // A failed ASSERT leaves only this helper; the calling test carries on after Start().
    ASSERT_TRUE(source.IsAvailable());
  }
  // As a member it is built after the base classes and destroyed before them.
  AppLovinMaxAdsService source{host, &events};
};

platform::AdMediationPlan PlanOf(AdFormat format, std::vector<AdOutcome> outcomes) {
  platform::AdMediationPlan plan;
  plan.Set(format, std::move(outcomes));
  return plan;
}

// ---------------------------------------------------------------------------------------------------

TEST_F(MediationSource, StartsTheSdkWithTheBuildKeyAndRunsTheInitialisedHandlersOnce) {
  int calls = 0;
  // Added before Initialize, since handlers are run by the initialisation and then dropped.
  source.AddOnInitializedEvent(this, [&calls] { ++calls; });
  source.Initialize();
  EXPECT_FALSE(source.IsAvailable());  // the SDK answers in the next frame
  world.Advance(0.1);
  EXPECT_TRUE(source.IsAvailable());
  EXPECT_EQ(calls, 1);
  const auto key = BuildSettings::GetString(AppLovinMaxAdsService::kSdkKeySetting);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->size(), 86u);
  EXPECT_EQ(AdMediationSdk::SdkKey(), *key);
  source.Initialize();
  world.Advance(0.1);
  EXPECT_EQ(calls, 1);  // dropped after the first initialisation
}

TEST_F(MediationSource, BeforeInitialisationOrUnregisteredARequestFallsBackOrFails) {
  int fallbacks = 0;
  source.Register(AdType::Interstitial, kInterstitialUnit);
  // A request made too early goes to the fallback and leaves the recorder alone: the answers list
  // checked further down holds the later reward request only.
  source.Show(AdType::Interstitial, Recorder(), [&fallbacks] { ++fallbacks; }, {});
  EXPECT_EQ(fallbacks, 1);  // not initialised yet
  Start();
  // With no fallback to call, the failure goes to the recorder instead, at once and without a
  // world step.
  source.Show(AdType::Reward, Recorder(), {}, {});  // not registered
  EXPECT_EQ(answers, (std::vector<Answer>{{false, false, AdType::Reward}}));
  source.Register(AdType::Reward, "");  // an empty unit makes no object
  EXPECT_EQ(source.ad(AdType::Reward), nullptr);
  source.Register(AdType::None, "unit");
  EXPECT_EQ(source.ad(AdType::None), nullptr);
}

// Each full-screen outcome of the SDK, for a request made a second after the source started: the
// answers the request gets and when the first one came (seconds after the show).
struct FullScreenCase {
  const char* name;
  AdType type;
  std::vector<AdOutcome> plan;
  Answer expected;
  double answeredBy;     // the answer has come this long after the show
  double notAnsweredAt;  // ... and not yet at this time (negative: no such check)
};

// Joins the started source with the table's parameter, so each row runs on a fresh source and
// world.
class FullScreenOutcomes : public MediationSource, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenOutcomes, EndTheRequestOnceWithTheTabledFlags) {
  const FullScreenCase& c = GetParam();
  const bool reward = c.type == AdType::Reward;
  // The plan is filed under the format of the row's own type; under the other format the row's
  // loads would not meet it.
  Start(PlanOf(reward ? AdFormat::Rewarded : AdFormat::Interstitial, c.plan));
  source.Register(c.type, reward ? kRewardUnit : kInterstitialUnit);
  // One second is enough for the first load to answer, at 0.5 s, so rows that fill have their ad
  // ready when it is asked for.
  world.Advance(1.0);
  source.Show(c.type, Recorder(), {}, {});
  if (c.notAnsweredAt >= 0) {
    world.Advance(c.notAnsweredAt);
    EXPECT_TRUE(answers.empty()) << c.name;
    // Advances only the remainder, so the total since the show is answeredBy: 4.8 s and then 0.4 s
    // make 5.2 s.
    world.Advance(c.answeredBy - c.notAnsweredAt);
  } else {
    world.Advance(c.answeredBy);
  }
  // Fatal, because the next line reads answers[0] and must not do so on an empty list.
  ASSERT_EQ(answers.size(), 1u) << c.name;
  EXPECT_EQ(answers[0], c.expected) << c.name;
  // Thirty seconds is well past the 15 s request limit, so a time-out still armed after the answer
  // would show up as a second one.
  world.Advance(30);
  EXPECT_EQ(answers.size(), 1u) << c.name << ": answered once";
  EXPECT_FALSE(source.ad(c.type)->IsRunning()) << c.name;
}

// The times count from the show, one second after registering. With three no-fills the loads start
// at 0, 2.5 and 5.0 s and the last fails at 5.5 s, which is 4.5 s after the show and so between
// 4.0 and 5.0. An ad closed after one second still gives an interstitial both flags, while a
// rewarded ad loses the first one.
INSTANTIATE_TEST_SUITE_P(
    Table, FullScreenOutcomes,
    ::testing::Values(
        FullScreenCase{"interstitial fill", AdType::Interstitial, {AdOutcome::Fill}, {true, true, AdType::Interstitial}, 5.2, 4.8},
        FullScreenCase{"interstitial nofill", AdType::Interstitial, {AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::NoFill},
                       {false, false, AdType::Interstitial}, 5.0, 4.0},
        FullScreenCase{"interstitial timeout", AdType::Interstitial, {AdOutcome::Timeout}, {false, false, AdType::Interstitial}, 15.2, 14.8},
        FullScreenCase{"interstitial displayfail", AdType::Interstitial, {AdOutcome::DisplayFail}, {false, false, AdType::Interstitial}, 0.1, -1},
        FullScreenCase{"interstitial close", AdType::Interstitial, {AdOutcome::Close}, {true, true, AdType::Interstitial}, 1.2, 0.8},
        FullScreenCase{"interstitial reward", AdType::Interstitial, {AdOutcome::Reward}, {true, true, AdType::Interstitial}, 5.2, 4.8},
        FullScreenCase{"rewarded fill", AdType::Reward, {AdOutcome::Fill}, {true, false, AdType::Reward}, 5.2, 4.8},
        FullScreenCase{"rewarded nofill", AdType::Reward, {AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::NoFill},
                       {false, false, AdType::Reward}, 5.0, 4.0},
        FullScreenCase{"rewarded timeout", AdType::Reward, {AdOutcome::Timeout}, {false, false, AdType::Reward}, 15.2, 14.8},
        FullScreenCase{"rewarded displayfail", AdType::Reward, {AdOutcome::DisplayFail}, {false, false, AdType::Reward}, 0.1, -1},
        FullScreenCase{"rewarded close", AdType::Reward, {AdOutcome::Close}, {false, true, AdType::Reward}, 1.2, 0.8},
        FullScreenCase{"rewarded reward", AdType::Reward, {AdOutcome::Reward}, {true, false, AdType::Reward}, 5.2, 4.8}));

TEST_F(MediationSource, AnInterstitialAskedBeforeItLoadedShowsOnceLoaded) {
  Start();
  source.Register(AdType::Interstitial, kInterstitialUnit);
  source.Show(AdType::Interstitial, Recorder(), {}, {});
  EXPECT_TRUE(AdMediationSdk::FullScreenUnit().empty());
  // The load answers at 0.5 s and the waiting request puts the ad on screen by itself, with no
  // second Show.
  world.Advance(0.6);
  EXPECT_EQ(AdMediationSdk::FullScreenUnit(), kInterstitialUnit);
  EXPECT_TRUE(source.IsAdsShowing(AdType::Interstitial));
  // On screen from 0.5 s for five seconds, the ad ends at 5.5 s, just before this step stops at
  // 5.6 s.
  world.Advance(5.0);
  EXPECT_EQ(answers, (std::vector<Answer>{{true, true, AdType::Interstitial}}));
  // The next ad is loaded after the hidden one.
  EXPECT_EQ(Count("LoadInterstitial"), 2u);
}

TEST_F(MediationSource, FullScreenLoadsAreThreeInAllTwoSecondsApart) {
  Start(PlanOf(AdFormat::Interstitial, {AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::NoFill}));
  source.Register(AdType::Interstitial, kInterstitialUnit);
  source.Show(AdType::Interstitial, Recorder(), {}, {});
  // Load answers come 0.5 s after each load; a failed load is retried 2 s after its answer.
  struct Check { double at; size_t loads; };
  // Loads start at 0, 2.5 and 5.0 s, and each pair of checks brackets a start: one load at 2.4 s,
  // two at 2.6 s. The check at 20 s shows that no fourth load follows the failure at 5.5 s.
  const Check checks[] = {{0.1, 1}, {2.4, 1}, {2.6, 2}, {4.9, 2}, {5.1, 3}, {20.0, 3}};
  double now = 0;
  for (const Check& c : checks) {
    world.Advance(c.at - now);
    now = c.at;
    EXPECT_EQ(Count("LoadInterstitial"), c.loads) << "at " << c.at;
  }
  EXPECT_EQ(answers, (std::vector<Answer>{{false, false, AdType::Interstitial}}));
}

TEST_F(MediationSource, ARequestWhileAFullScreenAdRunsIsAnsweredAtOnceAndTheFirstStillEnds) {
  Start();
  source.Register(AdType::Reward, kRewardUnit);
  world.Advance(1.0);
  source.Show(AdType::Reward, Recorder(), {}, {});
  std::vector<Answer> second;
  // The second request records into its own list, so its refusal cannot be mistaken for the end of
  // the first.
  source.Show(AdType::Reward, [&second](bool s, bool c, AdType t) { second.push_back({s, c, t}); }, {}, {});
  // Checked before the world is stepped: the refusal comes from inside Show.
  EXPECT_EQ(second, (std::vector<Answer>{{false, false, AdType::Reward}}));
  world.Advance(6.0);
  EXPECT_EQ(answers, (std::vector<Answer>{{true, false, AdType::Reward}}));
}

TEST_F(MediationSource, AnUnansweredRequestEndsAfterFifteenSecondsAndLaterAnswersReachNobody) {
  // The first load never answers; the load made for the next request fills.
  Start(PlanOf(AdFormat::Interstitial, {AdOutcome::Timeout}));
  source.Register(AdType::Interstitial, kInterstitialUnit);
  source.Show(AdType::Interstitial, Recorder(), {}, {});
  world.Advance(15.2);
  ASSERT_EQ(answers, (std::vector<Answer>{{false, false, AdType::Interstitial}}));
  // IsLoading and RetryAttempt are read through the concrete class; the cast gives null if the
  // source made another kind of ad, which the next check catches.
  auto* ad = dynamic_cast<Zorvane::Ads::AppLovinMaxInterstitialAds*>(source.ad(AdType::Interstitial));
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->IsRunning());
  EXPECT_FALSE(ad->IsLoading());
  EXPECT_EQ(ad->RetryAttempt(), 0);
  // The dropped load does not block the next request.
  source.Show(AdType::Interstitial, Recorder(), {}, {});
  // The second load starts inside Show. Had the unanswered load still counted as running, the
  // number would have stayed at 1.
  EXPECT_EQ(Count("LoadInterstitial"), 2u);
  // The new load fills after 0.5 s and the ad runs for five, so the second answer comes at 5.5 s.
  world.Advance(6.0);
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers.back(), (Answer{true, true, AdType::Interstitial}));
}

TEST_F(MediationSource, ARewardedAdThatLoadsOnTheLastAttemptShowsAndRewards) {
  // Two failed loads, then a fill: the ad comes on screen 5.5 s after the show.
  Start(PlanOf(AdFormat::Rewarded, {AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::Fill}));
  source.Register(AdType::Reward, kRewardUnit);
  source.Show(AdType::Reward, Recorder(), {}, {});
  // Loads start at 0, 2.5 and 5.0 s and the third fills at 5.5 s, so the ad is still absent at 5.3
  // s and on screen at 5.6 s.
  world.Advance(5.3);
  EXPECT_FALSE(source.IsAdsShowing(AdType::Reward));
  world.Advance(0.3);
  EXPECT_TRUE(source.IsAdsShowing(AdType::Reward));
  // The ad ends at about 10.5 s; running on to 25.6 s also passes the 15 s limit, so a late
  // time-out would add a second answer.
  world.Advance(20.0);
  EXPECT_EQ(answers, (std::vector<Answer>{{true, false, AdType::Reward}}));
}

TEST_F(MediationSource, CloseOfAFullScreenAdIsRefused) {
  Start();
  source.Register(AdType::Interstitial, kInterstitialUnit);
  world.Advance(1.0);
  source.Show(AdType::Interstitial, Recorder(), {}, {});
  // The call changes nothing: the ad stays on screen and the request stays open, to be answered
  // when the ad itself ends.
  source.CloseAds(AdType::Interstitial);
  EXPECT_TRUE(source.IsAdsShowing(AdType::Interstitial));
  EXPECT_TRUE(answers.empty());
}

// ---------------------------------------------------------------------------------------------------
// Banner

TEST_F(MediationSource, ABannerLoadedUnaskedStaysHiddenAndShowsAtOnceWhenAsked) {
  int shown = 0, hidden = 0;
  auto onShow = Zorvane::GameEvent::MakeHandler<Zorvane::GameEvent::ShowBannerEvent>([&shown](const auto&) { ++shown; });
  auto onHide = Zorvane::GameEvent::MakeHandler<Zorvane::GameEvent::HideBannerEvent>([&hidden](const auto&) { ++hidden; });
  events.RegisterEvent(onShow);
  events.RegisterEvent(onHide);
  Start();
  source.Register(AdType::Banner, kBannerUnit);
  world.Advance(1.0);
  EXPECT_TRUE(source.IsAdReady(AdType::Banner));
  // The source hides the banner once when it loads with no request waiting, and raises no
  // ShowBannerEvent for it.
  EXPECT_EQ(Count("HideBanner"), 1u);
  EXPECT_FALSE(AdMediationSdk::IsBannerVisible(kBannerUnit));
  EXPECT_EQ(shown, 0);

  source.Show(AdType::Banner, Recorder(), {}, {});
  // Answered within Show, as the banner is already loaded. A banner request ends when the banner
  // appears, not when it is closed.
  EXPECT_EQ(answers, (std::vector<Answer>{{true, true, AdType::Banner}}));
  EXPECT_TRUE(AdMediationSdk::IsBannerVisible(kBannerUnit));
  EXPECT_TRUE(source.IsAdsShowing(AdType::Banner));
  EXPECT_EQ(shown, 1);
  source.Show(AdType::Banner, Recorder(), {}, {});  // running: dropped
  EXPECT_EQ(answers.size(), 1u);

  source.CloseAds(AdType::Banner);
  EXPECT_FALSE(AdMediationSdk::IsBannerVisible(kBannerUnit));
  EXPECT_FALSE(source.IsAdsShowing(AdType::Banner));
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(Count("CreateBanner"), 1u);  // the SDK keeps the loaded banner
}

TEST_F(MediationSource, BannerRetriesAfterTwoFourAndSixSecondsThenFails) {
  Start(PlanOf(AdFormat::Banner, {AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::NoFill, AdOutcome::NoFill}));
  source.Register(AdType::Banner, kBannerUnit);
  source.Show(AdType::Banner, Recorder(), {}, {});
  // Failures answer 0.5 s after each load: at 0.5, 3.0, 7.5 and 14.0.
  struct Check { double at; size_t loads; };
  // Each delay counts from the failure before it, so the loads start at 0, 0.5 + 2 = 2.5, 3.0 + 4
  // = 7.0 and 7.5 + 6 = 13.5 s. The fourth failure, at 14.0 s, ends the request, and the check at
  // 30 s shows that no fifth load follows.
  const Check checks[] = {{0.1, 1}, {2.4, 1}, {2.6, 2}, {6.9, 2}, {7.1, 3}, {13.4, 3}, {13.6, 4}, {30.0, 4}};
  double now = 0;
  for (const Check& c : checks) {
    world.Advance(c.at - now);
    now = c.at;
    EXPECT_EQ(Count("CreateBanner"), c.loads) << "at " << c.at;
  }
  EXPECT_EQ(answers, (std::vector<Answer>{{false, false, AdType::Banner}}));
  EXPECT_FALSE(source.ad(AdType::Banner)->IsRunning());
}

struct RectCase {
  const char* name;
  float dpi;
  // Checked on its own before the rectangle, so a wrong device class is told apart from a wrong
  // height.
  bool tablet;
  AdRect expected;
};

// Pairs the started source with one screen density per row.
class BannerRect : public MediationSource, public ::testing::WithParamInterface<RectCase> {};

TEST_P(BannerRect, FollowsTheLayoutWithTheHeightScaledForTheDevice) {
  const RectCase& c = GetParam();
  // Set before the banner is registered and shown, so the whole run sees a single density.
  engine::Screen::SetDpi(c.dpi);
  EXPECT_EQ(DeviceDetectingUtils::IsTablet(), c.tablet) << c.name;
  Start();
  EXPECT_EQ(source.GetBannerSize(), AdRect{}) << "no banner object";
  source.Register(AdType::Banner, kBannerUnit);
  world.Advance(1.0);
  // Being loaded is not enough: the rectangle stays empty until the banner is on screen, and is
  // empty again after CloseAds.
  EXPECT_EQ(source.GetBannerSize(), AdRect{}) << "loaded, not showing";
  source.Show(AdType::Banner, Recorder(), {}, {});
  const AdRect r = source.GetBannerSize();
  // The banner is centred across the 640 pixel play area: (640 - 320) / 2 = 160.
  EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
  EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
  EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.name;
  // Phone heights are 50 times the screen width in inches, held between 2.5 and 3.5. At 200 dpi
  // that is 640 / 200 = 3.2 and 160; at 300 dpi 2.13 is raised to 2.5, giving 125; at 180 dpi 3.56
  // is cut to 3.5, giving 175. The tablet row expects 60 instead.
  EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
  source.CloseAds(AdType::Banner);
  EXPECT_EQ(source.GetBannerSize(), AdRect{});
}

// 640 x 960 pixels: 3.2 x 4.8 inches at 200 dpi (a phone, 3.2 x the height), 6.4 x 9.6 at 100 (a
// tablet), 2.13 x 3.2 at 300 (a small phone: at least 2.5 x), 1.6 x 2.4 at 400, 3.56 x 5.33 at 180
// (a 6.4-inch phone: at most 3.5 x).
INSTANTIATE_TEST_SUITE_P(Table, BannerRect,
                         ::testing::Values(RectCase{"phone 200 dpi", 200, false, {160, 0, 320, 160}},
                                           RectCase{"tablet 100 dpi", 100, true, {160, 0, 320, 60}},
                                           RectCase{"small phone 300 dpi", 300, false, {160, 0, 320, 125}},
                                           RectCase{"tiny phone 400 dpi", 400, false, {160, 0, 320, 125}},
                                           RectCase{"wide phone 180 dpi", 180, false, {160, 0, 320, 175}}));

TEST(DeviceDetectingUtils, ATabletNeedsBothAnAlmostSquareShapeAndALargeDiagonal) {
  // The play area is always 640 x 960 (ratio 1.5), so the diagonal decides here: 6.5 inches lies
  // between 177 and 178 dpi.
  struct Case { float dpi; bool tablet; };
  // The diagonal of 640 x 960 is about 1153.8 pixels: 6.48 inches at 178 dpi, just under the
  // limit, and 6.52 at 177, just over it.
  for (const Case& c : {Case{200, false}, Case{178, false}, Case{177, true}, Case{100, true}}) {
    engine::Screen::SetDpi(c.dpi);
    EXPECT_EQ(DeviceDetectingUtils::IsTablet(), c.tablet) << c.dpi << " dpi";
  }
  // The density is global and this test has no fixture to restore it. The checks above are
  // non-fatal, so this line is reached even when one fails.
  engine::Screen::Reset();
}

}  // namespace
