// The cross-promotion ad source and its ad objects over a stand-in of the network.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../crosspromo/ControllerDouble.h"
#include "FakeAdSource.h"
#include "MediationTestSupport.h"
#include "crosspromo/network/CrossPromotionCallbacks.h"
#include "crosspromo/network/CrossPromotionSdk.h"
#include "framework/ads/CombinedAdvertisementsService.h"
#include "framework/ads/ZCrossPromotionAdvertisementsService.h"
#include "framework/ads/ZCrossPromotionBannerAds.h"
#include "framework/core/HideBannerEvent.h"
#include "framework/core/ShowBannerEvent.h"
#include "framework/core/UserInformation.h"

using crosspromo_test::ControllerDouble;
using crosspromo_test::CrossPromotionCallbacks;
using crosspromo_test::CrossPromotionSdk;
using crosspromo_test::SdkType;
using mediation_test::Answer;
using Zorvane::Ads::AdRect;
using Zorvane::Ads::AdType;
using Zorvane::Ads::ZCrossPromotionAdvertisementsService;

namespace {

// The type goes through the source's own mapping, so events raised on the double reach the ad
// object that the source set up for the same type.
SdkType ToSdk(AdType t) { return ZCrossPromotionAdvertisementsService::ToZCrossPromotionAdType(t); }

/// The source over a fresh network double, behind a combined service whose second source answers
/// every request it gets with (true, false).
class CrossPromotionSource : public ::testing::Test {
 protected:
  // The callbacks and the network are static and outlive a test, so both are cleared before the
  // source is built against the fresh double. The source is added with number 2 and next with 1,
  // and the higher number is asked first: a show that the source handles leaves next unasked, and
  // one that falls back reaches it.
  CrossPromotionSource() {
    CrossPromotionCallbacks::ClearForTests();
    CrossPromotionSdk::ResetForTests();
    network = &ControllerDouble::Install();
    user = std::make_shared<Zorvane::UserId::UserInformation>("device", "device");
    source = std::make_shared<ZCrossPromotionAdvertisementsService>("key-of-the-build", true, env.host, &env.events,
                                                                     user);
    next = std::make_shared<ads_test::FakeAdSource>("next", ads_test::Answer::Show, journal);
    combined.AddService(1, next);
    combined.AddService(2, source);
    combined.Initialize();
    env.events.RegisterEvent(onShown);
    env.events.RegisterEvent(onHidden);
  }
  // This body runs before the members are destroyed, so the static network and callback state is
  // cleared while the source that subscribed to it still exists.
  ~CrossPromotionSource() override {
    CrossPromotionSdk::ResetForTests();
    CrossPromotionCallbacks::ClearForTests();
  }

  void Register(AdType t) { combined.Register(t, "unit"); }
  // Goes through the combined service, so a fallback can reach next, and whichever source answers
  // is recorded in env.answers. Tests that call source->Show directly see this source's own answer
  // alone.
  void Show(AdType t) { combined.Show(t, env.Recorder(), {}); }
  /// How often the second source was asked to show.
  size_t NextAsked() const {
    size_t n = 0;
    // rfind with position 0 tests for the prefix alone, and the comparison adds 1 or 0, so entries
    // of next for calls other than Show do not count.
    for (const auto& e : journal) n += e.rfind("next.Show", 0) == 0;
    return n;
  }
  template <class Ad>
  Ad* Object(AdType t) {
    // Gives null when the source has no object for the type or the object is of another class, so
    // the caller must name the class that belongs to the type.
    return dynamic_cast<Ad*>(source->ad(t));
  }

  // Declared first, so it is built before and destroyed after the source, which is given its host
  // and a pointer to its events. In the same way journal stands before next, which writes into it.
  mediation_test::MediationWorld env;
  ControllerDouble* network = nullptr;
  std::shared_ptr<Zorvane::UserId::UserInformation> user;
  std::shared_ptr<ZCrossPromotionAdvertisementsService> source;
  std::vector<std::string> journal;
  std::shared_ptr<ads_test::FakeAdSource> next;
  Zorvane::Ads::CombinedAdvertisementsService combined;
  int bannerShown = 0, bannerHidden = 0;
  Zorvane::GameEvent::EventHandler<Zorvane::GameEvent::ShowBannerEvent> onShown =
      Zorvane::GameEvent::MakeHandler<Zorvane::GameEvent::ShowBannerEvent>([this](const auto&) { ++bannerShown; });
  Zorvane::GameEvent::EventHandler<Zorvane::GameEvent::HideBannerEvent> onHidden =
      Zorvane::GameEvent::MakeHandler<Zorvane::GameEvent::HideBannerEvent>([this](const auto&) { ++bannerHidden; });
};

}  // namespace

// The fixture has already initialised the combined service that holds the source, and Initialize
// is called here once more. The subscriptions counted under the source's pointer must still be 1,
// or one network event would be reported twice. The handler has run once by the time Initialize
// returns, and a later Raise from the network brings it to 2.
TEST_F(CrossPromotionSource, InitializeHandsTheNetworkItsSettingsAndSubscribesOnce) {
  int initialised = 0;
  source->AddOnInitializedEvent(this, [&initialised] { ++initialised; });
  source->Initialize();
  EXPECT_EQ(network->key, "key-of-the-build");
  EXPECT_TRUE(network->debug);
  EXPECT_EQ(network->user, user);
  EXPECT_EQ(CrossPromotionCallbacks::OnInitializedEvent.Count(source.get()), 1u);
  EXPECT_EQ(initialised, 1);
  CrossPromotionCallbacks::OnInitializedEvent.Raise();
  EXPECT_EQ(initialised, 2);
  EXPECT_TRUE(source->IsAvailable());
}

// An answer is a result, a cancelled flag and the type. Closing an interstitial gives (true,
// true); a reward gives (true, false) if it finished before the close and (false, true) if not.
// The fallback rows also end in (true, false), but that answer comes from next, so nextAsked is
// what tells them apart from a finished reward.
TEST_F(CrossPromotionSource, FullScreenOutcomes) {
  struct Case {
    const char* what;
    AdType type;
    bool loaded;
    ControllerDouble::ShowMode mode;
    std::function<void(ControllerDouble&)> after;
    std::vector<Answer> answers;
    size_t nextAsked;
  };
  using Mode = ControllerDouble::ShowMode;
  const auto nothing = [](ControllerDouble&) {};
  const Case cases[] = {
      {"interstitial shown and closed", AdType::Interstitial, true, Mode::Roll,
       [](ControllerDouble& n) { n.CloseDisplay(SdkType::Interstitial); },
       {{true, true, AdType::Interstitial}}, 0},
      {"reward finished, then closed", AdType::Reward, true, Mode::Roll,
       [](ControllerDouble& n) {
         n.FinishDisplay();
         n.CloseDisplay(SdkType::Reward);
       },
       {{true, false, AdType::Reward}}, 0},
      {"reward closed before it finished", AdType::Reward, true, Mode::Roll,
       [](ControllerDouble& n) { n.CloseDisplay(SdkType::Reward); },
       {{false, true, AdType::Reward}}, 0},
      {"interstitial with nothing loaded", AdType::Interstitial, false, Mode::Roll, nothing,
       {{true, false, AdType::Interstitial}}, 1},
      {"reward whose ratio roll fails", AdType::Reward, true, Mode::FailRoll, nothing,
       {{true, false, AdType::Reward}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    network->initialized = true;
    network->mode = c.mode;
    // The rows share one fixture and types come back in later rows, so a load left over from an
    // earlier row could turn the row with nothing loaded into a normal show.
    network->loaded.clear();
    env.answers.clear();
    journal.clear();
    Register(c.type);
    // Has to follow Register, which starts the load that is completed here.
    if (c.loaded) network->FinishLoad(ToSdk(c.type));
    Show(c.type);
    c.after(*network);
    EXPECT_EQ(env.answers, c.answers);
    EXPECT_EQ(NextAsked(), c.nextAsked) << "a fallback hands the request, with its callback, to the next source";
    EXPECT_FALSE(source->ad(c.type)->IsRunning());
    EXPECT_FALSE(source->IsAdsShowing(c.type));
    // A later close or fallback of the network reaches no one.
    network->CloseDisplay(ToSdk(c.type));
    ControllerDouble::RaiseFallback(ToSdk(c.type));
    EXPECT_EQ(env.answers.size(), c.answers.size());
  }
}

// Show is called on the source itself, so the refusal is not passed on to next. The second request
// gets (false, false) in its own callback before Show returns, while the first stays open without
// an answer until the network closes the display. The reward is closed without FinishDisplay,
// hence (false, true) for it.
TEST_F(CrossPromotionSource, ASecondFullScreenRequestWhileOneRunsIsRefusedAtOnce) {
  struct Case {
    AdType type;
    Answer firstAtClose;
  };
  const Case cases[] = {{AdType::Interstitial, {true, true, AdType::Interstitial}},
                        {AdType::Reward, {false, true, AdType::Reward}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    network->initialized = true;
    network->journal.clear();
    env.answers.clear();
    Register(c.type);
    network->FinishLoad(ToSdk(c.type));
    source->Show(c.type, env.Recorder(), {}, {});
    ASSERT_TRUE(source->IsAdsShowing(c.type));
    std::vector<Answer> second;
    source->Show(c.type, [&second](bool s, bool cancelled, AdType t) { second.push_back({s, cancelled, t}); }, {}, {});
    EXPECT_EQ(second, (std::vector<Answer>{{false, false, c.type}}));
    EXPECT_EQ(network->Count("Show"), 1u) << "the network is not asked again";
    EXPECT_TRUE(env.answers.empty());
    network->CloseDisplay(ToSdk(c.type));
    EXPECT_EQ(env.answers, std::vector<Answer>{c.firstAtClose});
  }
}

// One banner is taken through a failed load, a show, a close and a failed roll, and some counts
// run on between these phases: next has been asked once and then twice, and bannerShown goes from
// 1 to 2. Moving a phase changes the numbers expected after it.
TEST_F(CrossPromotionSource, BannerShows) {
  network->initialized = true;
  Register(AdType::Banner);
  ASSERT_EQ(network->Count("Load(1)"), 1u);

  // Nothing loaded (the first load failed): no answer from this source, a new load, the next source
  // answers after the network's fallback.
  network->FailLoad(SdkType::Banner);
  Show(AdType::Banner);
  // Register made the first load and the show makes the second at once. World time is not
  // advanced, so the timed retry of the failed load has no part in this count.
  EXPECT_EQ(network->Count("Load(1)"), 2u);
  EXPECT_EQ(env.answers, (std::vector<Answer>{{true, false, AdType::Banner}}));
  EXPECT_EQ(NextAsked(), 1u);
  EXPECT_FALSE(source->IsAdsShowing(AdType::Banner));

  // Loaded and shown: one answer, on screen, the event table told.
  env.answers.clear();
  network->FinishLoad(SdkType::Banner);
  bannerShown = 0;
  Show(AdType::Banner);
  EXPECT_EQ(env.answers, (std::vector<Answer>{{true, false, AdType::Banner}}));
  EXPECT_TRUE(source->IsAdsShowing(AdType::Banner));
  EXPECT_TRUE(source->IsAdReady(AdType::Banner));
  EXPECT_EQ(bannerShown, 1);
  EXPECT_EQ(NextAsked(), 1u);
  // Showing: a further show is ignored without an answer.
  source->Show(AdType::Banner, env.Recorder(), {}, {});
  // A second full-screen request is refused with (false, false); for a banner on screen the
  // callback is not called at all.
  EXPECT_EQ(env.answers.size(), 1u);
  combined.CloseAds(AdType::Banner);
  EXPECT_EQ(network->Count("Close(1)"), 1u);
  EXPECT_EQ(bannerHidden, 1);
  EXPECT_FALSE(source->IsAdsShowing(AdType::Banner));

  // Loaded, but the ratio roll fails: the next source answers during the network's Show, and this
  // source still reports the banner shown afterwards.
  env.answers.clear();
  network->mode = ControllerDouble::ShowMode::FailRoll;
  Show(AdType::Banner);
  // Two equal answers for one request: next gives the first during the network's Show, then this
  // source gives its own. The shown event is raised with it, although the source does not count
  // the banner as showing.
  EXPECT_EQ(env.answers, (std::vector<Answer>{{true, false, AdType::Banner}, {true, false, AdType::Banner}}));
  EXPECT_EQ(NextAsked(), 2u);
  EXPECT_EQ(bannerShown, 2);
  EXPECT_FALSE(source->IsAdsShowing(AdType::Banner));
}

TEST_F(CrossPromotionSource, BannerLoadsAreRetriedAfterTwoFourAndSixSeconds) {
  Register(AdType::Banner);
  network->FailLoad(SdkType::Banner);
  // Each load fails as soon as it is made; the retries come 2, 4 and 6 s after the failures, then none.
  struct Check {
    double at;
    size_t loads;
    bool failNow;
  };
  // The first load fails at 0 s, so the retry is due at 2 s: one load at 1.9, two at 2.1. That one
  // fails at 2.1 and the next is due 4 s later at 6.1, between the checks at 6.0 and 6.2. It fails
  // at 6.2, and 6 s later, at 12.2, comes the fourth and last.
  const Check checks[] = {{1.9, 1, false}, {2.1, 2, true},   {6.0, 2, false}, {6.2, 3, true},
                          {12.1, 3, false}, {12.3, 4, true}, {60.0, 4, false}};
  double now = 0;
  for (const Check& c : checks) {
    // The at values are absolute times and Advance takes a step, for example 2.1 - 1.9 = 0.2 s
    // before the second check.
    env.world.Advance(c.at - now);
    now = c.at;
    EXPECT_EQ(network->Count("Load(1)"), c.loads) << "at " << c.at;
    if (c.failNow) network->FailLoad(SdkType::Banner);
  }
  EXPECT_EQ(Object<Zorvane::Ads::ZCrossPromotionBannerAds>(AdType::Banner)->RetryAttempt(), 0);
  // The next show with nothing loaded loads again.
  network->initialized = true;
  Show(AdType::Banner);
  // Four loads from the first round plus the one this show makes.
  EXPECT_EQ(network->Count("Load(1)"), 5u);
}

// Register makes the first load. Its failure is followed 2 s later by the second load, and that
// one's failure by the third. The waiting request gets no answer until the third load fails, then
// (false, false), and no further load follows on its own. The journal is cleared for each type, so
// both rounds count from zero.
TEST_F(CrossPromotionSource, FullScreenLoadsAreThreeInAllTwoSecondsApartThenTheRequestFails) {
  for (AdType t : {AdType::Interstitial, AdType::Reward}) {
    SCOPED_TRACE(static_cast<int>(t));
    network->initialized = true;
    network->mode = ControllerDouble::ShowMode::Ignore;  // the request stays with this source
    network->journal.clear();
    env.answers.clear();
    Register(t);
    Show(t);
    const std::string load = "Load(" + crosspromo_test::Name(ToSdk(t)) + ")";
    EXPECT_EQ(network->Count(load), 1u) << "a show during the first load adds none";
    network->FailLoad(ToSdk(t));
    env.world.Advance(1.9);
    EXPECT_EQ(network->Count(load), 1u);
    env.world.Advance(0.2);
    EXPECT_EQ(network->Count(load), 2u);
    network->FailLoad(ToSdk(t));
    env.world.Advance(2.1);
    EXPECT_EQ(network->Count(load), 3u);
    EXPECT_TRUE(env.answers.empty());
    network->FailLoad(ToSdk(t));
    EXPECT_EQ(env.answers, (std::vector<Answer>{{false, false, t}}));
    env.world.Advance(10);
    EXPECT_EQ(network->Count(load), 3u);
    EXPECT_FALSE(source->ad(t)->IsRunning());
    // A show after that starts over with a new load.
    network->mode = ControllerDouble::ShowMode::Roll;
    Show(t);
    EXPECT_EQ(network->Count(load), 4u);
  }
}

TEST_F(CrossPromotionSource, BannerRectangle) {
  struct Case {
    const char* what;
    float dpi;
    AdRect rect;
  };
  // The expected y is the banner height less half the screen height. On a screen 800 high, a
  // banner of 150 gives 150 - 400 = -250.
  const float halfHeight = engine::Screen::height() * 0.5f;
  // The phone rows derive the dpi from the screen width, so the width in inches is the same on
  // whatever screen the test runs: width / (width / 3) = 3. Both keep the width 320 and differ in
  // height; 125 is 50 times the factor 2.5.
  const Case cases[] = {
      {"phone 3 inches wide", engine::Screen::width() / 3.0f, {0, 150 - halfHeight, 320, 150}},
      {"phone 1.6 inches wide: factor 2.5", engine::Screen::width() / 1.6f, {0, 125 - halfHeight, 320, 125}},
      {"tablet", 100.0f, {0, 108 - halfHeight, 728, 108}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Screen::SetDpi(c.dpi);
    CrossPromotionSdk::ResetForTests();  // the network decides its banner size once
    const AdRect r = source->GetBannerSize();
    EXPECT_FLOAT_EQ(r.x, c.rect.x);
    EXPECT_FLOAT_EQ(r.y, c.rect.y);
    EXPECT_FLOAT_EQ(r.width, c.rect.width);
    EXPECT_FLOAT_EQ(r.height, c.rect.height);
  }
}

// With no controller, Register, Initialize and Show must still work. Each show then ends in
// exactly one (true, false), which comes from next, and MREC behaves the same although the source
// holds no ad object for it.
TEST_F(CrossPromotionSource, WithoutTheNetworkEveryRequestGoesToTheNextSource) {
  CrossPromotionSdk::SetController(nullptr);
  for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Reward, AdType::MREC}) Register(t);
  source->Initialize();
  EXPECT_FALSE(source->IsAvailable());
  for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::Reward, AdType::MREC}) {
    SCOPED_TRACE(static_cast<int>(t));
    env.answers.clear();
    journal.clear();
    Show(t);
    EXPECT_EQ(env.answers, (std::vector<Answer>{{true, false, t}}));
    EXPECT_EQ(NextAsked(), 1u);
    EXPECT_FALSE(source->IsAdReady(t));
    EXPECT_FALSE(source->IsAdsShowing(t));
  }
  EXPECT_EQ(source->ad(AdType::MREC), nullptr) << "no medium rectangle from this network";
  // Nothing answers without a source object either.
  env.answers.clear();
  source->Show(AdType::Interstitial, env.Recorder(), {}, {});
  // Asked directly, with no next source behind it, the source itself has to answer, and it reports
  // failure instead of leaving the caller waiting.
  EXPECT_EQ(env.answers, (std::vector<Answer>{{false, false, AdType::Interstitial}}));
}
