#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/GamePlayDatas.h"
#include "data/UserDataManager.h"
#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "engine/Resources.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/ads/MockUpAdvertisementService.h"
#include "platform/AttributionSdk.h"

namespace {

// A level button's interstitial message, from its publication to the level's action: the ad
// condition decides for an interstitial (level 10, third start), the sound is muted, the mock-up ad
// source answers at once, the impression is logged, the sound and the banner come back and the action
// runs. Target: at most 20 us.
void BM_ConditionInterstitialToAction(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Resources::SetRoots({BS_ASSETS_DIR});
  Tarvello::LocalData::UserDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::RuntimeInit();
  AdNetworkManager::ResetForTests();
  platform::AttributionSdk::ResetForTests();
  // No world: the manager starts without its real sources, and the mock-up is its only one.
  AdNetworkManager& ads = *AdNetworkManager::Instance();
  ads.Init();
  ads.advertisementsService().AddService(1, std::make_shared<Zorvane::Ads::MockUpAdvertisementService>());
  ads.advertisementsService().Register(Zorvane::Ads::AdType::Interstitial, "interstitial");
  ads.advertisementsService().Register(Zorvane::Ads::AdType::Banner, "banner");

  engine::MessageBroker& broker = engine::MessageBroker::Default();
  int actions = 0;
  int iterations = 0;
  size_t impressions = 0;
  for (auto _ : state) {
    GamePlayDatas::GamePlayCount = 3;  // the map's button counted the third start
    broker.Publish(Advertisement::Msg::ConditionInterstitial(10, [&actions] { ++actions; }));
    if (++iterations % 4096 == 0) {  // keep the record small
      impressions += platform::AttributionSdk::TrackedEvents().size();
      platform::AttributionSdk::ResetForTests();
    }
  }
  impressions += platform::AttributionSdk::TrackedEvents().size();
  state.counters["actions"] = actions;
  if (actions != iterations || impressions != static_cast<size_t>(iterations)) {
    state.SkipWithError(("each message must show one interstitial and run its action once: " +
                         std::to_string(actions) + " actions, " + std::to_string(impressions) +
                         " impressions, " + std::to_string(iterations) + " messages")
                            .c_str());
  }
  AdNetworkManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::ResetForTests();
}
BENCHMARK(BM_ConditionInterstitialToAction)->Unit(benchmark::kMicrosecond);

}  // namespace
