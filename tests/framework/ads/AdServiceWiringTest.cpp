// The ad manager's start-up wiring: the "Ads" object, the two sources in the combined service and the
// game's ad units, over the desktop mediation SDK and a stand-in of the cross-promotion network.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../FrameworkTestSupport.h"
#include "../crosspromo/ControllerDouble.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "framework/core/DontDestroy.h"
#include "platform/AdMediationSdk.h"
#include "platform/DeviceId.h"

using crosspromo_test::ControllerDouble;
using crosspromo_test::CrossPromotionCallbacks;
using crosspromo_test::CrossPromotionSdk;
using framework_test::Sandbox;
using platform::AdMediationSdk;
using Zorvane::Ads::AdType;

namespace {

class AdServiceWiring : public ::testing::Test {
 protected:
  AdServiceWiring() {
    CrossPromotionCallbacks::ClearForTests();
    CrossPromotionSdk::ResetForTests();
    AdMediationSdk::ResetForTests();
    network = &ControllerDouble::Install();
    StaticSet::Init();
  }
  ~AdServiceWiring() override {
    // The destructor body runs before the members are destroyed, so the manager goes first, while
    // the world, the sandbox and both SDKs it works with are still there.
    AdNetworkManager::ResetForTests();
    AdMediationSdk::ResetForTests();
    CrossPromotionSdk::ResetForTests();
    CrossPromotionCallbacks::ClearForTests();
  }

  /// The recorded mediation calls, as "op unit".
  static std::vector<std::string> MediationCalls() {
    std::vector<std::string> calls;
    // A call without a unit is listed as the bare op, with no trailing space, so whole lists can
    // be compared exactly.
    for (const auto& c : AdMediationSdk::Calls()) calls.push_back(c.unit.empty() ? c.op : c.op + " " + c.unit);
    return calls;
  }

  // Declared before the world, so it is built first and destroyed last.
  Sandbox box{"ads-wiring"};
  engine::World world;
  ControllerDouble* network = nullptr;
};

}  // namespace

TEST_F(AdServiceWiring, InitStartsTheNetworkFirstThenTheMediationSdkAndRegistersTheThreeUnits) {
  EXPECT_EQ(StaticSet::BannerAdUnitId, "5f90d3b7e14a8c62");
  EXPECT_EQ(StaticSet::InterstitialAdUnitId, "c84e2f07a96d1b35");
  EXPECT_EQ(StaticSet::RewardedAdUnitId, "3a7c01e9f5b28d46");
  // 99 stays in place if the event is never raised, so the check for 0 below fails on a missing
  // start as well as on a late one.
  size_t mediationCallsAtNetworkStart = 99;
  CrossPromotionCallbacks::OnInitializedEvent.Add(
      this, [&mediationCallsAtNetworkStart] { mediationCallsAtNetworkStart = AdMediationSdk::Calls().size(); });

  engine::LogCapture log;
  AdNetworkManager::RuntimeInit();
  EXPECT_EQ(log.CountErrors(), 0);

  EXPECT_EQ(mediationCallsAtNetworkStart, 0u) << "the network is started before the mediation SDK";
  EXPECT_EQ(network->journal, (std::vector<std::string>{"Initialize", "Load(1)", "Load(2)", "Load(3)"}));
  EXPECT_EQ(network->key, "kDVes5bfQpIXnzbM") << "the live key of a platform other than Android";
  EXPECT_FALSE(network->debug) << "the live server";
  ASSERT_NE(network->user, nullptr);
  EXPECT_EQ(network->user->UserId(), platform::DeviceId::UniqueIdentifier());
  EXPECT_EQ(network->user->PUserId(), platform::DeviceId::UniqueIdentifier());

  // The world has not been stepped yet, so these calls, the unit loads included, are made inside
  // RuntimeInit itself and do not wait for a later frame.
  const std::vector<std::string> expected = {
      "SetSdkKey", "InitializeSdk",
      "CreateBanner 5f90d3b7e14a8c62", "SetBannerBackgroundColor 5f90d3b7e14a8c62",
      "LoadInterstitial c84e2f07a96d1b35", "LoadRewardedAd 3a7c01e9f5b28d46"};
  // The filter below keeps order and repeats, so a listed call made twice or out of turn still
  // fails the comparison.
  std::vector<std::string> calls = MediationCalls();
  // The header-bidding SDK's own calls, if any, are not the concern here.
  std::erase_if(calls, [&](const std::string& c) { return std::find(expected.begin(), expected.end(), c) == expected.end(); });
  EXPECT_EQ(calls, expected);
  // Calls outside the list were filtered away, so an MRec would go unnoticed without its own
  // check.
  EXPECT_TRUE(AdMediationSdk::CallsOf("CreateMRec").empty());
}

TEST_F(AdServiceWiring, RequestsGoToTheNetworkFirstAndOnToTheMediationSdk) {
  Sandbox::Ads().Init();
  world.Advance(1.0);  // the mediation SDK is initialised and its ads loaded
  int ended = 0;
  Sandbox::Ads().Show(AdType::Interstitial, [&ended] { ++ended; });
  // No FinishLoad was given to the double, so its interstitial is asked for but cannot be shown.
  EXPECT_EQ(network->Count("Show(2)"), 1u);
  EXPECT_EQ(AdMediationSdk::CallsOf("ShowInterstitial").size(), 1u) << "the network had nothing: on to mediation";
  EXPECT_EQ(ended, 0);
  world.Advance(AdMediationSdk::kFullScreenSeconds + 0.5);
  EXPECT_EQ(ended, 1);

  // A banner the network has on screen answers from the network; the mediation SDK is not asked.
  network->FinishLoad(crosspromo_test::SdkType::Banner);
  Sandbox::Ads().ShowBannerAd();
  EXPECT_TRUE(network->IsShowing(crosspromo_test::SdkType::Banner));
  // The count was already 1 before ShowBannerAd, so it must not rise to 2 here.
  EXPECT_EQ(AdMediationSdk::CallsOf("ShowBanner").size(), 1u) << "only the one after the interstitial";
}

TEST_F(AdServiceWiring, WithoutTheKeyAssetOnlyTheMediationSdkIsWired) {
  // The real settings are copied with one key removed, so that missing key is the only difference
  // Init meets.
  nlohmann::json settings = nlohmann::json::parse(std::ifstream(std::filesystem::path(BS_ASSETS_DIR) / "Settings" / "build_settings.json"));
  settings.erase("ZorvaneCrossPromotionKey");
  box.WriteAsset("Settings/build_settings.json", settings.dump(2));
  // Reset after the file is written and before Init, so that the changed settings are the ones
  // read.
  BuildSettings::Reset();

  engine::LogCapture log;
  Sandbox::Ads().Init();
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("ZorvaneCrossPromotionKey"));
  EXPECT_TRUE(network->journal.empty()) << "the network is never asked";
  world.Advance(1.0);
  int ended = 0;
  Sandbox::Ads().Show(AdType::Reward, [&ended] { ++ended; });
  EXPECT_EQ(AdMediationSdk::CallsOf("ShowRewardedAd").size(), 1u);
  world.Advance(AdMediationSdk::kFullScreenSeconds + 0.5);
  EXPECT_EQ(ended, 1);
}

TEST_F(AdServiceWiring, TheAdsObjectIsKeptAcrossScenesAndMadeAgainByASecondInit) {
  engine::Scenes::Register("WorldMap", [](engine::GameObject&) {});
  engine::Scenes::Register("GamePlay", [](engine::GameObject&) {});
  engine::Scenes::LoadFirst("WorldMap");
  Sandbox::Ads().Init();
  engine::GameObject* ads = world.Find("Ads");
  ASSERT_NE(ads, nullptr);
  EXPECT_NE(ads->GetComponent<Zorvane::Util::DontDestroy>(), nullptr);
  engine::Scenes::LoadSingle("GamePlay");
  world.Advance(0.2);
  ASSERT_TRUE(engine::Scenes::IsLoaded("GamePlay"));
  // The same pointer, not just the same name: the object survived the load and was not rebuilt.
  EXPECT_EQ(world.Find("Ads"), ads);

  // Starting over leaves one "Ads" object and one set of handlers on the network's events.
  Sandbox::Ads().Init();
  world.Advance(0.1);
  int count = 0;
  for (engine::GameObject* root : world.roots()) count += root->name() == "Ads";
  EXPECT_EQ(count, 1);
  // Handlers left over from the first Init would double these counts, to 2 here and 4 below.
  EXPECT_EQ(CrossPromotionCallbacks::OnInterstitialLoadedEvent.Count(), 1u);
  EXPECT_EQ(CrossPromotionCallbacks::OnBannerFallbackEvent.Count(), 2u) << "the banner object's and the combined ad's";
}
