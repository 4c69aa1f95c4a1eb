/*
 * Runs the combined ad service against scripted sources and checks two records of each request:
 * the journal, shared by the sources, which shows who was asked and in what order, and the
 * outcomes, which show what the caller heard. A typical test adds sources with weights, registers
 * a type, shows it and compares both records. A source either answers inside the show call or
 * holds the request, which the test then ends through the held callback or moves on by raising a
 * fallback event. Those events are static state shared by the whole process, so the fixture
 * empties them around each test.
 */
#include "framework/ads/CombinedAdvertisementsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeAdSource.h"
#include "crosspromo/network/CrossPromotionCallbacks.h"
#include "engine/Log.h"
#include "framework/ads/AdMRECData.h"
#include "framework/ads/CombinedAdvertisement.h"

using ads_test::Answer;
using ads_test::FakeAdSource;
using Zorvane::Ads::AdRect;
using Zorvane::Ads::AdType;
using Zorvane::Ads::CombinedAdvertisement;
using Zorvane::Ads::CombinedAdvertisementsService;
using Zorvane::CrossPromotion::Core::CrossPromotionCallbacks;
using Journal = std::vector<std::string>;

namespace {

/// What the caller's callback got, and whether the request was still in progress when it ran.
struct Outcome {
  bool success, cancelled;
  AdType type;
  bool inProgressDuringCallback;
  // Lets a whole list of outcomes be compared at once, so an extra or missing callback fails a
  // test just like a wrong value.
  bool operator==(const Outcome&) const = default;
};

class CombinedAds : public ::testing::Test {
 protected:
  CombinedAds() { CrossPromotionCallbacks::ClearForTests(); }
  // This body runs before the members are destroyed, so the static events are emptied while the
  // service still exists.
  ~CombinedAds() override { CrossPromotionCallbacks::ClearForTests(); }

  /// Adds a scripted source named `name` with `weight`.
  FakeAdSource& Add(const std::string& name, int weight, Answer answer) {
    auto source = std::make_shared<FakeAdSource>(name, answer, journal);
    service.AddService(weight, source);
    // The reference stays valid only while the service keeps the source; replacing the service, as
    // the chain test does, ends it.
    return *source;
  }
  // Call this only for a type that has been registered with a unit: combinedAd gives null for the
  // others.
  CombinedAdvertisement& Ad(AdType type) {
    auto* ad = dynamic_cast<CombinedAdvertisement*>(service.combinedAd(type));
    EXPECT_NE(ad, nullptr);
    return *ad;
  }
  /// Shows `type` and records every outcome the caller's callback gets.
  void ShowAndRecord(AdType type, const std::any& data = {}) {
    // The progress flag is read inside the callback, because it has changed by the time Show
    // returns. A type without a combined ad yields a null pointer and is recorded as not in
    // progress. The lambda keeps this, so a held request must not be answered after the fixture is
    // gone.
    service.Show(type, [this, type](bool success, bool cancelled, AdType reported) {
      auto* ad = dynamic_cast<CombinedAdvertisement*>(service.combinedAd(type));
      outcomes.push_back({success, cancelled, reported, ad && ad->hasRequestInProgress()});
    }, data);
  }
  /// The journal lines that are show or close requests.
  Journal Requests() const {
    // Registering and loading also write to the journal. Of "A.Register(3,b)", "A.LoadAd(3)" and
    // "A.Show(3)" only the last is kept, so tests of the asking order need not list the setup
    // calls.
    Journal out;
    for (const auto& line : journal)
      if (line.find(".Show(") != std::string::npos || line.find(".CloseAds(") != std::string::npos) out.push_back(line);
    return out;
  }

  // Declared before the service and therefore destroyed after it: the sources hold a reference to
  // this vector.
  Journal journal;
  std::vector<Outcome> outcomes;
  CombinedAdvertisementsService service;
};

struct ChainCase {
  const char* name;
  std::vector<Answer> answers;       // of the sources in weight order
  Journal asked;                     // the show requests, in order
  // Set in each row of the table, since the loop dereferences it without a check.
  std::optional<Outcome> outcome;    // what the caller's callback got
  bool answeredAtOnce;               // nothing but the combined layer answered (no source asked)
};

}  // namespace

// The chain starts at the heaviest source and moves on only when a source falls back; an early
// close counts as an answer and ends it. Availability is a question put to the group before the
// start: with one available source, even an unavailable one ahead of it is asked, but with none
// the caller is answered without any show request and before a request is in progress.
TEST_F(CombinedAds, ChainAsksSourcesInWeightOrderUntilOneAnswers) {
  // Example "first falls back": S0 has weight 2 and S1 weight 1. S0 is asked with type 2 and falls
  // back, S1 is asked with the same type and shows, and the caller hears one success while the
  // request is still in progress.
  const std::vector<ChainCase> cases = {
      {"first shows", {Answer::Show, Answer::Show}, {"S0.Show(2)"}, Outcome{true, false, AdType::Reward, true}, false},
      {"first closed early", {Answer::Closed, Answer::Show}, {"S0.Show(2)"}, Outcome{false, true, AdType::Reward, true}, false},
      {"first falls back", {Answer::Fallback, Answer::Show}, {"S0.Show(2)", "S1.Show(2)"},
       Outcome{true, false, AdType::Reward, true}, false},
      {"first not available", {Answer::NotAvailable, Answer::Show}, {"S0.Show(2)", "S1.Show(2)"},
       Outcome{true, false, AdType::Reward, true}, false},
      {"two fall back, third shows", {Answer::Fallback, Answer::NotAvailable, Answer::Show},
       {"S0.Show(2)", "S1.Show(2)", "S2.Show(2)"}, Outcome{true, false, AdType::Reward, true}, false},
      {"all fall back", {Answer::Fallback, Answer::Fallback}, {"S0.Show(2)", "S1.Show(2)"},
       Outcome{false, false, AdType::Reward, true}, false},
      {"fallback then unavailable", {Answer::Fallback, Answer::NotAvailable}, {"S0.Show(2)", "S1.Show(2)"},
       Outcome{false, false, AdType::Reward, true}, false},
      {"none available", {Answer::NotAvailable, Answer::NotAvailable}, {}, Outcome{false, false, AdType::Reward, false}, true},
      {"shown, later sources untouched", {Answer::Show, Answer::Fallback}, {"S0.Show(2)"},
       Outcome{true, false, AdType::Reward, true}, false},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    outcomes.clear();
    CombinedAdvertisementsService fresh;
    // Each case needs an empty source list and no ad from the case before, because registering a
    // type again would keep the old combined ad.
    service = std::move(fresh);
    // Has to come before Register, which subscribes the new ad to its fallback event; clearing
    // afterwards would cut that ad off.
    CrossPromotionCallbacks::ClearForTests();
    // Descending weights: S0 is asked first.
    for (size_t i = 0; i < c.answers.size(); ++i)
      Add("S" + std::to_string(i), static_cast<int>(c.answers.size() - i), c.answers[i]);
    service.Register(AdType::Reward, "unit");

    ShowAndRecord(AdType::Reward);

    EXPECT_EQ(Requests(), c.asked);
    // Stops the test here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], *c.outcome);
    // The request is over once the caller has heard the result.
    EXPECT_FALSE(Ad(AdType::Reward).hasRequestInProgress());
    if (c.answeredAtOnce) {
      // No source was passed over, so the index has not left the first one.
      EXPECT_EQ(Ad(AdType::Reward).currentServiceIndex(), 0);
    }
  }
}

TEST_F(CombinedAds, EventDataTravelsWithTheRequestToEverySourceAsked) {
  FakeAdSource& first = Add("A", 2, Answer::Fallback);
  FakeAdSource& second = Add("B", 1, Answer::Show);
  service.Register(AdType::MREC, "mrec");

  ShowAndRecord(AdType::MREC, Zorvane::Ads::AdMRECData(12.f, 34.f));

  // A source stores the data before it answers, so the one that falls back can be checked as well
  // as the one that shows.
  for (FakeAdSource* s : {&first, &second}) {
    // An any_cast on an empty value would throw, so the test stops first.
    ASSERT_TRUE(s->lastData.has_value());
    const auto& data = std::any_cast<const Zorvane::Ads::AdMRECData&>(s->lastData);
    EXPECT_EQ(data.X(), 12.f);
    EXPECT_EQ(data.Y(), 34.f);
  }
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], (Outcome{true, false, AdType::MREC, true}));
}

TEST_F(CombinedAds, UnregisteredTypeOrNoSourceEndsAtOnceAsNotShown) {
  // No source at all.
  ShowAndRecord(AdType::Interstitial);
  // A source, but the type was never registered.
  Add("A", 1, Answer::Show);
  service.Register(AdType::Banner, "banner");
  ShowAndRecord(AdType::Interstitial);

  // The flag is false in both because no combined ad exists for this type that could hold a
  // request.
  EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, AdType::Interstitial, false},
                                            {false, false, AdType::Interstitial, false}}));
  EXPECT_TRUE(Requests().empty());
  // An empty callback is allowed.
  service.Show(AdType::Interstitial, nullptr);
  // The registered type still reaches its source without a callback, which is why the journal ends
  // up with one show request, of type 3.
  service.Show(AdType::Banner, nullptr);
  EXPECT_EQ(Requests(), Journal{"A.Show(3)"});
}

TEST_F(CombinedAds, SourcesAreResortedByDescendingWeightAtEveryAdd) {
  Add("w1", 1, Answer::Fallback);
  Add("w2", 2, Answer::Fallback);
  service.Register(AdType::Interstitial, "unit");
  // Added after the combined ad exists: it still sees every source, in weight order.
  Add("w3", 3, Answer::Fallback);
  // The lightest source comes last here, so the sorted order 3, 2, 1, 0 differs both from the
  // order of adding (1, 2, 3, 0) and from its reverse.
  Add("w0", 0, Answer::Fallback);

  std::vector<int> weights;
  for (const auto& entry : service.services()) weights.push_back(entry.Weight);
  EXPECT_EQ(weights, (std::vector<int>{3, 2, 1, 0}));

  ShowAndRecord(AdType::Interstitial);
  EXPECT_EQ(Requests(), (Journal{"w3.Show(1)", "w2.Show(1)", "w1.Show(1)", "w0.Show(1)"}));
  // The index starts at 0 and each of the four fallbacks adds one. An index equal to the number of
  // sources means that none is left to ask.
  EXPECT_EQ(Ad(AdType::Interstitial).currentServiceIndex(), 4);  // past the end after the last fallback

  // CompareTo puts the higher weight first.
  const Zorvane::Ads::CombinedAdvertisementServiceInfo low(1, nullptr), high(5, nullptr);
  // Only the sign is checked: a negative result places this entry before the other.
  EXPECT_LT(high.CompareTo(low), 0);
  EXPECT_GT(low.CompareTo(high), 0);
  EXPECT_EQ(low.CompareTo(low), 0);
}

TEST_F(CombinedAds, NullSourceIsRefused) {
  // Has to exist before the call whose error it counts.
  engine::LogCapture capture;
  service.AddService(5, nullptr);
  EXPECT_TRUE(service.services().empty());
  EXPECT_EQ(capture.CountErrors(), 1);
}

TEST_F(CombinedAds, RegisterReachesEverySourceAndMakesCombinedAdsForTypesOneToFourWithAUnit) {
  Add("A", 2, Answer::Show);
  Add("B", 1, Answer::Show);
  struct Case {
    AdType type;
    std::string unit;
    bool combined;
  };
  // The order of the rows matters: the interstitial row that expects no combined ad stands before
  // the one that creates it, since an ad once made is kept.
  const std::vector<Case> cases = {{AdType::None, "unit", false},      {AdType::Interstitial, "", false},
                                   {AdType::Interstitial, "i", true}, {AdType::Reward, "r", true},
                                   {AdType::Banner, "b", true},       {AdType::MREC, "m", true},
                                   {static_cast<AdType>(7), "x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    journal.clear();
    service.Register(c.type, c.unit);
    const std::string reg = "Register(" + ads_test::TypeName(c.type) + "," + c.unit + ")";
    // All sources are registered before the first load begins. For Reward with unit "r" the
    // journal reads A.Register(2,r), B.Register(2,r), A.LoadAd(2), B.LoadAd(2).
    Journal expected = {"A." + reg, "B." + reg};
    // A new combined ad starts loading its type in every source.
    if (c.combined)
      for (const char* s : {"A", "B"}) expected.push_back(std::string(s) + ".LoadAd(" + ads_test::TypeName(c.type) + ")");
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(service.combinedAd(c.type) != nullptr, c.combined);
    if (c.combined) {
      EXPECT_EQ(service.combinedAd(c.type)->GetAdType(), c.type);
    }
  }

  // Registering again reaches the sources but keeps the combined ad.
  auto* banner = service.combinedAd(AdType::Banner);
  journal.clear();
  service.Register(AdType::Banner, "other");
  // The same pointer means the ad was not rebuilt, so pointers held by callers stay good; the
  // journal below accordingly has no load lines.
  EXPECT_EQ(service.combinedAd(AdType::Banner), banner);
  EXPECT_EQ(journal, (Journal{"A.Register(3,other)", "B.Register(3,other)"}));
}

// One source saying yes is enough for each question, and none of the questions needs a registered
// type.
TEST_F(CombinedAds, QuestionsAreAnsweredByAnySourceInListOrder) {
  FakeAdSource& a = Add("A", 2, Answer::NotAvailable);
  FakeAdSource& b = Add("B", 1, Answer::NotAvailable);
  EXPECT_FALSE(service.IsAvailable());
  EXPECT_FALSE(service.IsAdReady(AdType::Reward));
  EXPECT_FALSE(service.IsAdsShowing(AdType::Banner));

  // This source still reports itself as not available, yet its ready ad counts: readiness and
  // availability are asked separately.
  b.ready = AdType::Reward;
  a.showing = AdType::Banner;
  EXPECT_TRUE(service.IsAdReady(AdType::Reward));
  EXPECT_FALSE(service.IsAdReady(AdType::Interstitial));
  EXPECT_TRUE(service.IsAdsShowing(AdType::Banner));
  EXPECT_FALSE(service.IsAdsShowing(AdType::MREC));

  Add("C", 0, Answer::Show);
  EXPECT_TRUE(service.IsAvailable());

  service.Initialize();
  // Adding sources and asking them questions leaves no trace in the journal, so these three lines,
  // in weight order, are all it holds.
  EXPECT_EQ(journal, (Journal{"A.Initialize", "B.Initialize", "C.Initialize"}));
}

TEST_F(CombinedAds, LoadAndCloseGoToEverySourceOfARegisteredType) {
  Add("A", 2, Answer::Show);
  Add("B", 1, Answer::Show);
  service.Register(AdType::Banner, "b");
  // Drops the lines written by registering, which include a load for each source.
  journal.clear();

  service.LoadAd(AdType::Banner);
  // Closing does not depend on what is on screen: neither source reports a showing banner, and
  // both are told to close.
  service.CloseAds(AdType::Banner);
  // Unregistered: nothing.
  service.LoadAd(AdType::Reward);
  service.CloseAds(AdType::Reward);

  EXPECT_EQ(journal, (Journal{"A.LoadAd(3)", "B.LoadAd(3)", "A.CloseAds(3)", "B.CloseAds(3)"}));
}

// The sources are searched in weight order, and the rectangle is taken from the first one that
// reports a banner. The type does not have to be registered for this.
TEST_F(CombinedAds, BannerSizeComesFromTheFirstSourceShowingABanner) {
  FakeAdSource& a = Add("A", 3, Answer::Show);
  FakeAdSource& b = Add("B", 2, Answer::Show);
  FakeAdSource& c = Add("C", 1, Answer::Show);
  a.bannerRect = {1, 2, 3, 4};
  b.bannerRect = {5, 6, 7, 8};
  c.bannerRect = {9, 10, 11, 12};

  EXPECT_EQ(service.GetBannerSize(), (AdRect{0, 0, 0, 0}));
  a.showing = AdType::Interstitial;  // only a banner counts
  c.showing = AdType::Banner;
  // A is the heaviest and has a rectangle, but it shows an interstitial; B shows nothing, so the
  // search ends at C.
  EXPECT_EQ(service.GetBannerSize(), (AdRect{9, 10, 11, 12}));
  b.showing = AdType::Banner;
  EXPECT_EQ(service.GetBannerSize(), (AdRect{5, 6, 7, 8}));
}

// The index left behind by the last request tells which source to close. The new request then
// starts again from the heaviest source, not from the one that showed last.
TEST_F(CombinedAds, ShowFirstClosesAShowingBannerOfTheSourceUsedLast) {
  FakeAdSource& a = Add("A", 2, Answer::Fallback);
  FakeAdSource& b = Add("B", 1, Answer::Show);
  service.Register(AdType::Banner, "b");

  ShowAndRecord(AdType::Banner);  // ends with B, index 1
  EXPECT_EQ(Ad(AdType::Banner).currentServiceIndex(), 1);
  // Set by hand, because the fake does not change its showing state when it answers a show.
  b.showing = AdType::Banner;
  a.showing = AdType::Banner;  // not the source used last: left alone
  journal.clear();

  ShowAndRecord(AdType::Banner);
  EXPECT_EQ(Requests(), (Journal{"B.CloseAds(3)", "A.Show(3)", "B.Show(3)"}));

  // Not showing: nothing is closed.
  b.showing = AdType::None;
  journal.clear();
  ShowAndRecord(AdType::Banner);
  // A still reports a banner here and is not closed either, which confirms that only the source at
  // the index is looked at.
  EXPECT_EQ(Requests(), (Journal{"A.Show(3)", "B.Show(3)"}));
}

TEST_F(CombinedAds, AfterEverySourceFellBackNothingIsClosedOnTheNextShow) {
  FakeAdSource& a = Add("A", 2, Answer::Fallback);
  FakeAdSource& b = Add("B", 1, Answer::Fallback);
  service.Register(AdType::Banner, "b");
  ShowAndRecord(AdType::Banner);
  ASSERT_EQ(Ad(AdType::Banner).currentServiceIndex(), 2);  // past the end
  // Both report a banner, so a close would be seen whichever source were picked; index 2 of two
  // sources points at neither.
  a.showing = b.showing = AdType::Banner;
  journal.clear();

  ShowAndRecord(AdType::Banner);
  EXPECT_EQ(Requests(), (Journal{"A.Show(3)", "B.Show(3)"}));
}

// A fallback can arrive directly or through the static event, and late ones are possible. Both
// ways are tried before a request and after its end; neither may ask a source, move the index or
// call the caller back.
TEST_F(CombinedAds, FallbackWithoutARequestInProgressChangesNothing) {
  Add("A", 2, Answer::Show);
  Add("B", 1, Answer::Show);
  service.Register(AdType::Interstitial, "i");
  CombinedAdvertisement& ad = Ad(AdType::Interstitial);

  // Before any request, and after one has ended.
  ad.OnFallback();
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Raise();
  ShowAndRecord(AdType::Interstitial);
  ad.OnFallback();
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Raise();

  EXPECT_EQ(Requests(), Journal{"A.Show(1)"});
  // One fallback let through would have moved this to 1 and asked B.
  EXPECT_EQ(ad.currentServiceIndex(), 0);
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(CombinedAds, CrossPromotionFallbackEventsMoveAHeldRequestOnAndPastTheEnd) {
  FakeAdSource& a = Add("A", 2, Answer::Hold);
  Add("B", 1, Answer::Hold);
  service.Register(AdType::Reward, "r");
  service.Register(AdType::Banner, "b");

  ShowAndRecord(AdType::Reward);
  EXPECT_TRUE(a.held);
  // Another type's fallback event is not this request's.
  CrossPromotionCallbacks::OnBannerFallbackEvent.Raise();
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Raise();
  EXPECT_EQ(Requests(), Journal{"A.Show(2)"});

  // A held source does not call its fallback itself; the event does it instead and moves the index
  // from 0 to 1.
  CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();
  EXPECT_EQ(Requests(), (Journal{"A.Show(2)", "B.Show(2)"}));
  EXPECT_TRUE(outcomes.empty());

  CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();  // past the end
  // The caller is told while the request still counts as in progress; it is cleared only after the
  // callback, as the check two lines below shows.
  EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, AdType::Reward, true}}));
  EXPECT_EQ(Ad(AdType::Reward).currentServiceIndex(), 2);
  EXPECT_FALSE(Ad(AdType::Reward).hasRequestInProgress());

  // The request is over: a further event does nothing.
  CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(CombinedAds, AHeldRequestEndsWhenItsSourceAnswers) {
  FakeAdSource& a = Add("A", 2, Answer::Hold);
  Add("B", 1, Answer::Show);
  service.Register(AdType::Interstitial, "i");

  ShowAndRecord(AdType::Interstitial);
  EXPECT_TRUE(Ad(AdType::Interstitial).hasRequestInProgress());
  // Both flags are true, a pair that the fake's immediate answers do not produce, to show that the
  // combined layer passes them on unchanged.
  a.held(true, true, AdType::Interstitial);

  EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, true, AdType::Interstitial, true}}));
  EXPECT_FALSE(Ad(AdType::Interstitial).hasRequestInProgress());
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Raise();
  EXPECT_EQ(Requests(), Journal{"A.Show(1)"});
}

TEST_F(CombinedAds, FallbackEventsAreSubscribedOnceForTheirOwnTypeOnly) {
  Add("A", 2, Answer::Hold);
  Add("B", 1, Answer::Hold);
  // With a third source, a double step would land on a real source at index 2 instead of ending
  // the request.
  Add("C", 0, Answer::Hold);
  for (AdType t : {AdType::Interstitial, AdType::Reward, AdType::Banner, AdType::MREC}) service.Register(t, "u");

  struct Case {
    AdType type;
    Zorvane::CrossPromotion::Core::CrossPromotionEvent<>* event;  // null: none
  };
  const std::vector<Case> cases = {{AdType::Interstitial, &CrossPromotionCallbacks::OnInterstitialFallbackEvent},
                                   {AdType::Reward, &CrossPromotionCallbacks::OnRewardFallbackEvent},
                                   {AdType::Banner, &CrossPromotionCallbacks::OnBannerFallbackEvent},
                                   {AdType::MREC, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CombinedAdvertisement& ad = Ad(c.type);
    // A second Initialize removes the handler before adding it again.
    ad.Initialize(c.type);
    // All three events are counted for each ad, so a handler on a foreign event fails too. For the
    // Reward ad the counts must be 0, 1, 0; for MREC, which has no event, 0, 0, 0.
    for (auto* e : {&CrossPromotionCallbacks::OnInterstitialFallbackEvent, &CrossPromotionCallbacks::OnRewardFallbackEvent,
                    &CrossPromotionCallbacks::OnBannerFallbackEvent})
      EXPECT_EQ(e->Count(&ad), e == c.event ? 1u : 0u);
  }
  // Held once, so one event moves a request one source on, not two.
  ShowAndRecord(AdType::Banner);
  CrossPromotionCallbacks::OnBannerFallbackEvent.Raise();
  EXPECT_EQ(Ad(AdType::Banner).currentServiceIndex(), 1);
}

TEST_F(CombinedAds, AGoneServiceLeavesTheFallbackEventsAndAnswersNothing) {
  Journal localJournal;
  // The test keeps its own shared_ptr, so the source and the callback it holds outlive the
  // service.
  auto source = std::make_shared<FakeAdSource>("A", Answer::Hold, localJournal);
  std::vector<Outcome> got;
  {
    CombinedAdvertisementsService local;
    local.AddService(1, source);
    local.Register(AdType::Reward, "r");
    // The last field is a fixed false, as there is no service left to ask when the answer comes;
    // the comparison at the end says nothing about progress.
    local.Show(AdType::Reward, [&got](bool s, bool c, AdType t) { got.push_back({s, c, t, false}); });
    EXPECT_EQ(CrossPromotionCallbacks::OnRewardFallbackEvent.Count(), 1u);
  }
  // Destroying the service has to remove its ad's handler, or raising the static event would call
  // into a destroyed ad.
  EXPECT_EQ(CrossPromotionCallbacks::OnRewardFallbackEvent.Count(), 0u);
  CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();
  // The source still holds the request: its answer reaches the caller, and nothing else.
  source->held(true, false, AdType::Reward);
  EXPECT_EQ(got, (std::vector<Outcome>{{true, false, AdType::Reward, false}}));
}

TEST_F(CombinedAds, ANewShowReplacesTheRequestInProgress) {
  FakeAdSource& a = Add("A", 2, Answer::Hold);
  Add("B", 1, Answer::Show);
  service.Register(AdType::Interstitial, "i");

  std::vector<std::string> heard;
  service.Show(AdType::Interstitial, [&heard](bool s, bool, AdType) { heard.push_back(s ? "first shown" : "first failed"); });
  // A copy is needed because the second Show also goes to A first and overwrites the callback
  // stored there.
  auto firstHeld = a.held;
  service.Show(AdType::Interstitial, [&heard](bool s, bool, AdType) { heard.push_back(s ? "second shown" : "second failed"); });

  // The fallback moves the newer request on; the older one stays with the source that holds it.
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Raise();
  EXPECT_EQ(heard, Journal{"second shown"});
  // A replaced request is not cancelled: its source can still answer, and the answer goes to the
  // first caller without touching the newer request.
  firstHeld(false, false, AdType::Interstitial);
  EXPECT_EQ(heard, (Journal{"second shown", "first failed"}));
}

TEST_F(CombinedAds, WatchedTimeIsNotOffered) {
  engine::LogCapture capture;
  // The result is ignored; what counts is that the call returns and logs one error.
  service.GetWatchedTime(AdType::Reward);
  EXPECT_EQ(capture.CountErrors(), 1);
}
