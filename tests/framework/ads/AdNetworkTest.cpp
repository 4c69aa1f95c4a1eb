#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/ads/AdNetwork.h"
#include "framework/ads/AdPubMatic.h"
#include "framework/analytics/FBAnalytics.h"
#include "platform/HeaderBiddingSdk.h"

namespace {

using framework_test::Sandbox;
using platform::SocialAnalyticsSdk;

/// A network that records what the base asks of it.
class RecordingNetwork : public AdImpl::AdNetwork {
 public:
  using AdImpl::AdNetwork::Init;
  std::vector<std::string> calls;
  void CloseBannerAd() override { calls.push_back("CloseBanner"); }
  AdImpl::AdRect GetBannerRect() override { return {}; }
  std::string GetUnitId(Zorvane::Ads::AdType) override { return "unit"; }

 protected:
  void Init() override { calls.push_back("Init"); }
  void AdShowReward() override { calls.push_back("ShowReward"); }
  void AdShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  void AdShowBanner() override { calls.push_back("ShowBanner"); }
  void AdLoadReward() override { calls.push_back("LoadReward"); }
  void AdLoadInterstitial() override { calls.push_back("LoadInterstitial"); }
};

class OlderAdLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    net_ = &world_.CreateObject("Ads").AddComponent<RecordingNetwork>();
    net_->Init([this] { ++opened_; }, [this] { ++closed_; });
    world_.Step(1.0 / 60);
    net_->calls.clear();
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world_.Step(1.0 / 60);
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : net_->calls) n += c == call;
    return n;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& e : SocialAnalyticsSdk::AppEvents())
      out.push_back(e.name + ":" + std::get<std::string>(e.parameters.at("mediation")));
    return out;
  }

  Sandbox box_{"older-ads"};
  engine::World world_;
  RecordingNetwork* net_ = nullptr;
  int opened_ = 0, closed_ = 0;
};

// Init asks for the first rewarded ad and, interstitials being allowed from the start, the first
// interstitial, both a frame later.
TEST(OlderAdLayerInit, LoadsTheFirstAdsAFrameLater) {
  Sandbox box("older-ads-init");
  engine::World world;
  auto& net = world.CreateObject("Ads").AddComponent<RecordingNetwork>();
  net.Init({}, {});
  EXPECT_EQ(net.calls, std::vector<std::string>{"Init"});
  world.Step(1.0 / 60);
  EXPECT_EQ(net.calls, (std::vector<std::string>{"Init", "LoadReward", "LoadInterstitial"}));
}

// A rewarded ad: the reward callback runs only when the reward was granted, a frame after the close,
// with the close action; the ad reloads 20 s (real time) after the close either way. The events are
// reported under their names with the mediation's name, "none" when it has none.
TEST_F(OlderAdLayer, ARewardRunsOnlyWhenGrantedAndTheAdReloadsAfterTheClose) {
  FBAnalytics::RuntimeInit();
  for (bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "granted" : "closed early");
    net_->calls.clear();
    int rewards = 0;
    net_->OnLoadReward(std::string("netA"));
    net_->ShowRewardAd([&rewards] { ++rewards; });
    EXPECT_EQ(Count("ShowReward"), 1);
    EXPECT_FALSE(net_->IsLoadedReward().Value());
    net_->OnOpenReward(std::nullopt);
    const int openedBefore = opened_, closedBefore = closed_;
    Advance(1.0 / 60);
    EXPECT_EQ(opened_, openedBefore + 1);
    if (granted) net_->OnSuccessReward(std::string("netA"));
    net_->OnCloseReward(std::string("netA"));
    EXPECT_EQ(rewards, 0) << "not before the next frame";
    Advance(1.0 / 60);
    EXPECT_EQ(closed_, closedBefore + 1);
    EXPECT_EQ(rewards, granted ? 1 : 0);
    Advance(19.9);
    EXPECT_EQ(Count("LoadReward"), 0);
    Advance(0.2);
    EXPECT_EQ(Count("LoadReward"), 1);
  }
  const std::vector<std::string> once = {"reward_request_success:netA", "reward_start:none"};
  std::vector<std::string> expected = once;
  expected.insert(expected.end(), once.begin(), once.end());
  expected.insert(expected.begin() + 4, "reward_complete:netA");
  EXPECT_EQ(Events(), expected);

  // Without a loaded ad nothing is shown and the callback never runs.
  net_->calls.clear();
  net_->ShowRewardAd([] { FAIL(); });
  EXPECT_EQ(Count("ShowReward"), 0);
}

// Failed loads are retried after 20 s only while the count, which never resets, is below the limit 2.
TEST_F(OlderAdLayer, FailedLoadsAreRetriedUpToTheLimitPerAdType) {
  for (int i = 0; i < 3; ++i) {
    net_->OnFailedLoadReward(std::nullopt);
    Advance(20.1);
  }
  EXPECT_EQ(Count("LoadReward"), 1);
  EXPECT_EQ(net_->retryReward(), 3);
  net_->OnLoadReward(std::nullopt);
  net_->OnFailedLoadReward(std::nullopt);
  Advance(20.1);
  EXPECT_EQ(Count("LoadReward"), 1) << "the count is not reset by a load";
  net_->OnFailedLoadInterstitial(std::nullopt);
  Advance(20.1);
  EXPECT_EQ(Count("LoadInterstitial"), 1) << "each ad type counts its own failures";
}

// Settings: interstitials switched off are neither shown nor reloaded after a close; the delays and
// the retry limit come next in the list.
TEST_F(OlderAdLayer, SettingsSwitchInterstitialsOffAndSetTheDelays) {
  net_->Setting({false, 5, 3, 4});
  net_->OnLoadInterstitial();
  EXPECT_FALSE(net_->InterstitialLoadCheck());
  net_->ShowInterstitialAD();
  EXPECT_EQ(Count("ShowInterstitial"), 0);
  net_->OnCloseInterstitial(std::nullopt);
  Advance(30);
  EXPECT_EQ(Count("LoadInterstitial"), 0);

  net_->Setting({true});
  EXPECT_TRUE(net_->InterstitialLoadCheck());
  net_->ShowInterstitialAD();
  EXPECT_EQ(Count("ShowInterstitial"), 1);
  net_->OnCloseInterstitial(std::nullopt);
  Advance(3.9);
  EXPECT_EQ(Count("LoadInterstitial"), 0);
  Advance(0.2);
  EXPECT_EQ(Count("LoadInterstitial"), 1) << "the completed delay set to 4 s";
  net_->OnFailedLoadReward(std::nullopt);
  Advance(3.1);
  EXPECT_EQ(Count("LoadReward"), 1) << "the failed-load delay set to 3 s";
}

// The header-bidding glue: the store page with its language and country, the adapter's test, debug and
// profile parameters per ad unit kind.
TEST(AdPubMatic, GivesTheStorePageAndSetsTheAdaptersParameters) {
  Sandbox box("header-bidding");
  platform::HeaderBiddingSdk::ResetForTests();
  AdImpl::AdPubMatic pub;
  pub.Initialize();
  const std::string page = BuildSettings::GetString("GooglePlayStoreURL").value_or("?");
  EXPECT_EQ(platform::HeaderBiddingSdk::StoreUrl(), page + "&hl=en_US&gl=US");
  pub.EnableRewardTestMode("r1");
  pub.EnableBannerTestProfile("b1");
  pub.EnableRewardTestProfile("r1");
  using K = platform::HeaderBiddingSdk::AdUnitKind;
  const auto& p = platform::HeaderBiddingSdk::ExtraParameters();
  EXPECT_EQ(p.at({K::Rewarded, "r1", AdImpl::AdPubMatic::kTestModeKey}), platform::HeaderBiddingSdk::Value(true));
  EXPECT_EQ(p.at({K::Rewarded, "r1", AdImpl::AdPubMatic::kDebugModeKey}), platform::HeaderBiddingSdk::Value(true));
  EXPECT_EQ(p.at({K::Banner, "b1", AdImpl::AdPubMatic::kProfileVersionKey}), platform::HeaderBiddingSdk::Value(1165));
  EXPECT_EQ(p.at({K::Rewarded, "r1", AdImpl::AdPubMatic::kProfileVersionKey}), platform::HeaderBiddingSdk::Value(1757));
  EXPECT_EQ(p.size(), 4u);
  platform::HeaderBiddingSdk::ResetForTests();
}

}  // namespace
