/*
 * Pins down a mock ad service that answers a show with success before the call returns if the type
 * has a mock, and otherwise only calls the fallback. The tests use the service alone and, at the
 * end, as the single source of the combined service. The screen, the clock and the cross-promotion
 * events are static state, so tests that depend on them set or reset them first.
 */
#include "framework/ads/MockUpAdvertisementService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/network/CrossPromotionCallbacks.h"
#include "data/DateTime.h"
#include "engine/Screen.h"
#include "framework/ads/CombinedAdvertisementsService.h"
#include "framework/ads/MockUpBannerAdvertisement.h"
#include "framework/ads/MockUpInterstitialAdvertisement.h"
#include "framework/ads/MockUpMRECAdvertisement.h"
#include "framework/ads/MockUpRewardAdvertisement.h"

using Zorvane::Ads::AdRect;
using Zorvane::Ads::AdType;
using Zorvane::Ads::MockUpAdvertisementService;

namespace {

// Compared as whole lists, so the number of callbacks is checked together with their values.
struct Result {
  bool success, cancelled;
  AdType type;
  bool operator==(const Result&) const = default;
};

// Includes None, which gets no mock, for the calls that must work without one.
const std::vector<AdType> kAllTypes = {AdType::None, AdType::Interstitial, AdType::Reward, AdType::Banner, AdType::MREC};

}  // namespace

TEST(MockUpAdvertisementService, RegisteredTypesShowAtOnceWithTheirOwnMock) {
  MockUpAdvertisementService service;
  for (AdType t : {AdType::Interstitial, AdType::Reward, AdType::Banner, AdType::MREC}) service.Register(t, "unit-" + std::to_string(static_cast<int>(t)));

  // The casts prove that each type gets its own class, not just some non-null mock.
  EXPECT_NE(dynamic_cast<Zorvane::Ads::MockUpInterstitialAdvertisement*>(service.ad(AdType::Interstitial)), nullptr);
  EXPECT_NE(dynamic_cast<Zorvane::Ads::MockUpRewardAdvertisement*>(service.ad(AdType::Reward)), nullptr);
  EXPECT_NE(dynamic_cast<Zorvane::Ads::MockUpBannerAdvertisement*>(service.ad(AdType::Banner)), nullptr);
  EXPECT_NE(dynamic_cast<Zorvane::Ads::MockUpMRECAdvertisement*>(service.ad(AdType::MREC)), nullptr);

  for (AdType t : {AdType::Interstitial, AdType::Reward, AdType::Banner, AdType::MREC}) {
    SCOPED_TRACE(static_cast<int>(t));
    std::vector<Result> results;
    int fallbacks = 0;
    service.Show(t, [&results](bool s, bool c, AdType reported) { results.push_back({s, c, reported}); },
                 [&fallbacks] { ++fallbacks; }, {});
    // Answered before Show returns; the fallback is not used.
    EXPECT_EQ(results, (std::vector<Result>{{true, false, t}}));
    EXPECT_EQ(fallbacks, 0);

    const auto* mock = service.ad(t);
    EXPECT_EQ(mock->GetAdType(), t);
    EXPECT_EQ(mock->GetAdUnitId(), "unit-" + std::to_string(static_cast<int>(t)));
    EXPECT_TRUE(mock->IsAdReady());
    // The show is already over when the call returns, so the mock itself is idle, although the
    // service reports each type as showing.
    EXPECT_FALSE(mock->IsRunning());
    EXPECT_FALSE(mock->IsShowing());
    // An empty callback is fine.
    service.Show(t, nullptr, nullptr, {});
  }
}

TEST(MockUpAdvertisementService, RegisteringATypeAgainKeepsTheFirstMock) {
  MockUpAdvertisementService service;
  service.Register(AdType::Reward, "first");
  const auto* first = service.ad(AdType::Reward);
  service.Register(AdType::Reward, "second");
  EXPECT_EQ(service.ad(AdType::Reward), first);
  // The second unit is ignored along with the second registration.
  EXPECT_EQ(first->GetAdUnitId(), "first");
}

// Being registered and having a mock are separate things: None is recorded but has no mock. The
// result callback stays silent in these cases, so whoever passed the fallback has to carry on from
// there.
TEST(MockUpAdvertisementService, TypeWithoutAMockOnlyFallsBack) {
  MockUpAdvertisementService service;
  service.Register(AdType::None, "none");  // recorded, but no mock
  service.Register(static_cast<AdType>(9), "odd");
  EXPECT_TRUE(service.isRegistered(AdType::None));
  EXPECT_EQ(service.ad(AdType::None), nullptr);

  // Covers three ways to lack a mock: a recorded type, a value outside the named types and a type
  // that was not registered.
  for (AdType t : {AdType::None, static_cast<AdType>(9), AdType::Interstitial /* never registered */}) {
    SCOPED_TRACE(static_cast<int>(t));
    int results = 0, fallbacks = 0;
    service.Show(t, [&results](bool, bool, AdType) { ++results; }, [&fallbacks] { ++fallbacks; }, {});
    EXPECT_EQ(results, 0);
    EXPECT_EQ(fallbacks, 1);
    // Without a fallback nothing happens at all.
    service.Show(t, [&results](bool, bool, AdType) { ++results; }, nullptr, {});
    EXPECT_EQ(results, 0);
  }
}

TEST(MockUpAdvertisementService, InitializeRunsTheInitialisedHandlersOnceThenDropsThem) {
  MockUpAdvertisementService service;
  std::vector<std::string> calls;
  // Only the addresses matter: they are the keys by which handlers are added and removed, so each
  // handler needs its own variable.
  int a = 0, b = 0, c = 0;
  service.AddOnInitializedEvent(&a, [&calls] { calls.push_back("a"); });
  service.AddOnInitializedEvent(&b, [&calls] { calls.push_back("b"); });
  service.AddOnInitializedEvent(&c, [&calls] { calls.push_back("c"); });
  service.RemoveOnInitializedEvent(&b);

  service.Initialize();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  service.Initialize();
  // Still the two calls from before, as the first run used the handlers up.
  EXPECT_EQ(calls.size(), 2u);

  // A handler added from a handler waits for the next Initialize.
  service.AddOnInitializedEvent(&a, [&] { service.AddOnInitializedEvent(&b, [&calls] { calls.push_back("late"); }); });
  service.Initialize();
  EXPECT_EQ(calls.size(), 2u);
  service.Initialize();
  EXPECT_EQ(calls.back(), "late");
}

// No type is registered here, so none of these answers may depend on registration.
TEST(MockUpAdvertisementService, EverythingIsAvailableReadyAndShowing) {
  engine::Screen::Reset();
  MockUpAdvertisementService service;
  EXPECT_TRUE(service.IsAvailable());
  for (AdType t : kAllTypes) {
    EXPECT_TRUE(service.IsAdReady(t));
    EXPECT_TRUE(service.IsAdsShowing(t));
    service.LoadAd(t);
    service.CloseAds(t);
  }
  // The y value is minus half the screen height: with a height of 960 it is -960 * 0.5 = -480.
  EXPECT_EQ(service.GetBannerSize(), (AdRect{0, -static_cast<float>(engine::Screen::height()) * 0.5f, 320, 100}));
  EXPECT_EQ(service.GetBannerSize().y, -480.f);  // the 640 x 960 play area
}

TEST(MockUpAdvertisementService, WatchedTimeIsNow) {
  const DateTime now = DateTime::FromParts(2024, 1, 2, 3, 4, 5, 0, DateTime::Kind::Local);
  // Stops the clock, so the tick values can be compared exactly.
  DateTime::SetNowForTests(now);
  MockUpAdvertisementService service;
  service.Register(AdType::Reward, "r");
  EXPECT_EQ(service.GetWatchedTime(AdType::Reward).Ticks(), now.Ticks());
  // Banner was not registered, but the service answers with the current time all the same.
  EXPECT_EQ(service.GetWatchedTime(AdType::Banner).Ticks(), now.Ticks());
  EXPECT_EQ(service.ad(AdType::Reward)->GetWatchedTime().Ticks(), now.Ticks());
  // The fixed time is static state and has to be taken back for the tests that follow.
  DateTime::SetNowForTests(std::nullopt);
}

TEST(MockUpAdvertisementService, InTheCombinedServiceItServesEveryRequestAndTheBannerRectangle) {
  using Zorvane::CrossPromotion::Core::CrossPromotionCallbacks;
  CrossPromotionCallbacks::ClearForTests();
  engine::Screen::Reset();
  {
    // Lives in an inner block, so it is destroyed before the events are cleared for the last time.
    Zorvane::Ads::CombinedAdvertisementsService combined;
    combined.AddService(1, std::make_shared<MockUpAdvertisementService>());
    // None gets no combined ad, which is why the loop below leaves it out.
    for (AdType t : kAllTypes) combined.Register(t, "unit");

    for (AdType t : {AdType::Interstitial, AdType::Reward, AdType::Banner, AdType::MREC}) {
      std::vector<Result> results;
      combined.Show(t, [&results](bool s, bool c, AdType reported) { results.push_back({s, c, reported}); });
      EXPECT_EQ(results, (std::vector<Result>{{true, false, t}}));
    }
    // The mock reports a banner as showing, so the combined service accepts it as the source of
    // the rectangle and passes its values on unchanged.
    EXPECT_EQ(combined.GetBannerSize(), (AdRect{0, -480, 320, 100}));
  }
  CrossPromotionCallbacks::ClearForTests();
}
