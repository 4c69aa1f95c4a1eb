#include <gtest/gtest.h>

#include "shell/SceneManager.h"

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "data/Preference_Manager.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "framework/ads/BannerStateEvent.h"
#include "framework/ads/ConditionBannerEvent.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/ads/NoConditionInterstitialAdEvent.h"

using Advertisement::Msg::BannerStateEvent;
using Advertisement::Msg::ConditionBannerEvent;
using Advertisement::Msg::ConditionInterstitial;
using Advertisement::Msg::NoConditionInterstitialAdEvent;
using framework_test::Sandbox;
using framework_test::SecondsAgo;
using platform::AttributionSdk;

namespace {

/// The sandbox with a count of the BannerStateEvents published on the process-wide broker.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest()
      : bannerEvents_(engine::MessageBroker::Default().Receive<BannerStateEvent>(
            [this](const BannerStateEvent&) { ++bannerStates; })) {}

  static AdNetworkManager& Ads() { return Sandbox::Ads(); }
  /// The tokens of the attribution events tracked so far.
  static std::vector<std::string> Tracked() {
    std::vector<std::string> tokens;
    for (const auto& e : AttributionSdk::TrackedEvents()) tokens.push_back(e.token());
    return tokens;
  }
  static std::string Interstitial() { return AdjustLogEvent::Token().InterstitialAdImpression(); }
  static std::string Reward() { return AdjustLogEvent::Token().RewardAdImpression(); }

  Sandbox box{"ads-manager"};
  // The world the ad sources run in; no frame passes, so no source becomes available.
  engine::World world_;
  int bannerStates = 0;

 private:
  engine::Subscription bannerEvents_;
};

/// The sound switches as a full-screen flow sees them: StaticSet's, the sound catalogue's and the stored.
struct Switches {
  bool effect, music, catalogueEffect, catalogueMusic, storedEffect, storedMusic;
  static Switches Now() {
    return {StaticSet::IS_EFFECT_SOUND, StaticSet::IS_MUSIC_SOUND, AudioPlay_Manager::isEffect,
            AudioPlay_Manager::isMusic, Preference_Manager::GetEffectSound(), Preference_Manager::GetBGMSound()};
  }
  static Switches All(bool effect, bool music) { return {effect, music, effect, music, effect, music}; }
  bool operator==(const Switches&) const = default;
};

size_t Plays(const std::string& id) {
  size_t n = 0;
  for (const auto& r : engine::Audio::History()) n += r.id == id;
  return n;
}

}  // namespace

TEST_F(AdsTest, StartUpPublishesOneBannerStateAndLogsTheThreeReadyLines) {
  engine::LogCapture log;
  AdNetworkManager::RuntimeInit();
  EXPECT_EQ(bannerStates, 1);
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Interstitial ready : True", "Reward ready : True", "Banner ready : True"}));
  EXPECT_TRUE(Ads().IsLoadedInterstitial().Value());
  EXPECT_TRUE(Ads().IsLoadedReward().Value());
  EXPECT_TRUE(Ads().IsLoadedBanner().Value());
  EXPECT_TRUE(Ads().IsShowingBanner().Value());
  EXPECT_TRUE(Ads().IsNoAdsUser.Value());
  EXPECT_EQ(log.CountErrors(), 0);
}

// Whatever the decision, the level's action runs exactly once. When an interstitial is due, the action
// runs inside its flow (sound muted), the cool-down restarts and the impression is logged.
TEST_F(AdsTest, InterstitialDecisionRunsTheLevelsActionOnce) {
  struct Case {
    const char* what;
    int level, playCount;
    int64_t secondsSinceStart;
    bool adsOn, shown;
  };
  const Case cases[] = {
      {"below level 10", 9, 50, 100000, true, false},
      {"level 10, third request", 10, 3, 0, true, true},
      {"level 10, second request, 179 s", 10, 2, 179, true, false},
      {"level 10, second request, 180 s", 10, 2, 180, true, true},
      {"ads off, rule met", 10, 3, 100000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdNetworkManager::ResetForTests();
    AttributionSdk::ResetForTests();
    Sandbox::User().PurchaseNoads = !c.adsOn;
    Ads().Init();
    GamePlayDatas::GamePlayCount = c.playCount;
    GamePlayDatas::InterstitialTimeStart = SecondsAgo(c.secondsSinceStart);
    bannerStates = 0;

    int runs = 0;
    bool ranInFlow = false;
    const bool shown = Ads().ShowInterstitialAD(c.level, [&] {
      ++runs;
      ranInFlow = Ads().IsFullScreenShowing() && AudioPlay_Manager::IsFullScreenMuted();
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranInFlow, c.shown);
    EXPECT_FALSE(Ads().IsFullScreenShowing());
    EXPECT_EQ(GamePlayDatas::GamePlayCount, c.shown ? 1 : c.playCount);
    EXPECT_EQ(GamePlayDatas::InterstitialTimeStart, c.shown ? framework_test::Now() : SecondsAgo(c.secondsSinceStart));
    EXPECT_EQ(Tracked(), c.shown ? std::vector<std::string>{Interstitial()} : std::vector<std::string>{});
    // The banner is asked for again after a full-screen ad.
    EXPECT_EQ(bannerStates, c.shown ? 1 : 0);
  }
}

// An action that counts a play (the quit popup's retry does) runs after the cool-down restarted, as it
// would after an ad that answers later.
TEST_F(AdsTest, APlayCountedByTheActionOutlivesTheCoolDownRestart) {
  Ads().Init();
  GamePlayDatas::GamePlayCount = 3;
  EXPECT_TRUE(Ads().ShowInterstitialAD(10, [] { ++GamePlayDatas::GamePlayCount; }));
  EXPECT_EQ(GamePlayDatas::GamePlayCount, 2);
}

TEST_F(AdsTest, AnInterstitialWithoutActionStillRunsItsAfterSteps) {
  Ads().Init();
  GamePlayDatas::GamePlayCount = 3;
  bannerStates = 0;
  EXPECT_TRUE(Ads().ShowInterstitialAD(10, nullptr));
  EXPECT_EQ(Tracked(), std::vector<std::string>{Interstitial()});
  EXPECT_EQ(GamePlayDatas::GamePlayCount, 1);
  EXPECT_EQ(bannerStates, 1);
  EXPECT_EQ(Switches::Now(), Switches::All(true, true));
}

// A rewarded ad that was never shown still ends its flow: the reward is granted, the impression logged;
// ads being off does not stop the request, only the banner asked for after it.
TEST_F(AdsTest, ARewardedAdAlwaysGrantsItsReward) {
  for (bool adsOn : {true, false}) {
    SCOPED_TRACE(adsOn ? "ads on" : "ads off");
    AdNetworkManager::ResetForTests();
    AttributionSdk::ResetForTests();
    Sandbox::User().PurchaseNoads = !adsOn;
    Ads().Init();
    bannerStates = 0;
    int rewards = 0;
    EXPECT_TRUE(Ads().ShowRewardAd([&] { ++rewards; }));
    EXPECT_TRUE(Ads().ShowRewardAd(nullptr));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Tracked(), (std::vector<std::string>{Reward(), Reward()}));
    EXPECT_EQ(bannerStates, adsOn ? 2 : 0);
  }
}

// During the flow the sound gate is closed while every switch (stored too) keeps the player's choice;
// afterwards the gate is open again and the switches are unchanged.
TEST_F(AdsTest, AFullScreenAdMutesTheSoundForItsFlowOnly) {
  Ads().Init();
  for (bool effect : {true, false}) {
    for (bool music : {true, false}) {
      SCOPED_TRACE(std::string("effect ") + (effect ? "on" : "off") + ", music " + (music ? "on" : "off"));
      Preference_Manager::SetEffectSound(effect);
      Preference_Manager::SetBGMSound(music);
      AudioPlay_Manager::Force_Start();
      Switches during{};
      bool showing = false, muted = false;
      Ads().ShowRewardAd([&] {
        during = Switches::Now();
        showing = Ads().IsFullScreenShowing();
        muted = AudioPlay_Manager::IsFullScreenMuted();
      });
      EXPECT_TRUE(showing);
      EXPECT_TRUE(muted);
      EXPECT_EQ(during, Switches::All(effect, music));
      EXPECT_FALSE(AudioPlay_Manager::IsFullScreenMuted());
      EXPECT_EQ(Switches::Now(), Switches::All(effect, music));
      EXPECT_FALSE(Ads().IsFullScreenShowing());

      // A full-screen request made while one runs (here from the reward's callback) must not take the
      // muted switches for the player's own.
      Ads().ShowRewardAd([&] { Ads().ShowInterstitialWithoutCondition(); });
      EXPECT_EQ(Switches::Now(), Switches::All(effect, music));
    }
  }
}

// The music of the shown scene stops for the ad and, when music was on, starts again after it; in play
// the fever tracks stop too and stay stopped.
TEST_F(AdsTest, TheShownScenesMusicStopsForTheAdAndComesBack) {
  struct Case {
    const char* scene;
    bool music;
    const char* bgm;
  };
  const Case cases[] = {{"GamePlay", true, "wb2_InGame_BGM"},
                        {"GamePlay", false, "wb2_InGame_BGM"},
                        {"WorldMap", true, "wb2_LobbyBGM"},
                        {"WorldMap", false, "wb2_LobbyBGM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.music ? ", music on" : ", music off"));
    engine::World world;
    const auto type = std::string(c.scene) == "GamePlay" ? Wimbro2::GameStart::SceneManager::SceneType::GamePlay
                                                         : Wimbro2::GameStart::SceneManager::SceneType::WorldMap;
    engine::Scenes::Register(c.scene, [type](engine::GameObject& root) {
      root.world().CreateObject("SceneManager", &root).AddComponent<Wimbro2::GameStart::SceneManager>().currentSceneType = type;
    });
    ASSERT_NE(engine::Scenes::LoadFirst(c.scene), nullptr);
    AdNetworkManager::ResetForTests();
    Ads().Init();
    Preference_Manager::SetBGMSound(c.music);
    AudioPlay_Manager::Force_Start();
    AudioPlay_Manager::aoBGM = {};
    if (std::string(c.scene) == "GamePlay") {
      AudioPlay_Manager::InGame_BGM_Play();
      AudioPlay_Manager::InGame_Fever1_BGM_Play();
    } else {
      AudioPlay_Manager::Lobby_BGM_Play();
    }
    const size_t before = Plays(c.bgm);
    EXPECT_EQ(before, c.music ? 1u : 0u);

    bool playedDuring = true;
    Ads().ShowInterstitialWithoutCondition();
    Ads().ShowRewardAd([&] { playedDuring = engine::Audio::IsPlaying(c.bgm); });
    EXPECT_FALSE(playedDuring);
    EXPECT_EQ(engine::Audio::IsPlaying(c.bgm), c.music);
    EXPECT_EQ(Plays(c.bgm), c.music ? before + 2 : 0u);
    EXPECT_FALSE(engine::Audio::IsPlaying("wb2_BGM_Fever_1"));
  }
}

// Bought before the start or during the run, the no-ads purchase turns ads off for the rest of the
// run: no banner, no interstitial (the level's action runs at once), and taking it back changes nothing.
TEST_F(AdsTest, TheNoAdsPurchaseTurnsAdsOffForTheRun) {
  for (bool boughtBefore : {true, false}) {
    SCOPED_TRACE(boughtBefore ? "bought before the start" : "bought during the run");
    AdNetworkManager::ResetForTests();
    AttributionSdk::ResetForTests();
    Sandbox::User().PurchaseNoads = boughtBefore;
    Ads().Init();
    EXPECT_EQ(Ads().IsNoAdsUser.Value(), !boughtBefore);
    Sandbox::User().PurchaseNoads = true;
    Sandbox::User().PurchaseNoads = false;
    EXPECT_FALSE(Ads().IsNoAdsUser.Value());
    EXPECT_FALSE(Ads().EnableAds());

    bannerStates = 0;
    GamePlayDatas::GamePlayCount = 3;
    int runs = 0;
    Ads().ShowBannerAd();
    Ads().ShowInterstitialWithoutCondition();
    EXPECT_FALSE(Ads().ShowInterstitialAD(10, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(GamePlayDatas::GamePlayCount, 3);
    EXPECT_EQ(bannerStates, 0);
    EXPECT_TRUE(Tracked().empty());
  }
}

// The three messages reach their handlers once, also after a second start-up; and once the manager is
// gone nothing receives them.
TEST_F(AdsTest, TheAdMessagesReachTheirHandlersOnce) {
  Ads().Init();
  Ads().Init();
  auto& broker = engine::MessageBroker::Default();

  int runs = 0;
  GamePlayDatas::GamePlayCount = 3;
  broker.Publish(ConditionInterstitial(10, [&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(GamePlayDatas::GamePlayCount, 1);
  EXPECT_EQ(Tracked(), std::vector<std::string>{Interstitial()});

  AttributionSdk::ResetForTests();
  GamePlayDatas::GamePlayCount = 5;
  bannerStates = 0;
  broker.Publish(NoConditionInterstitialAdEvent{});
  EXPECT_EQ(Tracked(), std::vector<std::string>{Interstitial()});
  EXPECT_EQ(GamePlayDatas::GamePlayCount, 5);  // the cool-down is not restarted
  EXPECT_EQ(bannerStates, 1);

  bannerStates = 0;
  broker.Publish(ConditionBannerEvent{});
  EXPECT_EQ(bannerStates, 1);

  AdNetworkManager::ResetForTests();
  EXPECT_EQ(broker.receiverCount<ConditionInterstitial>(), 0u);
  EXPECT_EQ(broker.receiverCount<NoConditionInterstitialAdEvent>(), 0u);
  EXPECT_EQ(broker.receiverCount<ConditionBannerEvent>(), 0u);
}

// Before its start-up the manager refuses the interstitial decision but still starts the level.
TEST_F(AdsTest, AnInterstitialAskedForBeforeStartUpStillRunsTheAction) {
  engine::LogCapture log;
  GamePlayDatas::GamePlayCount = 3;
  int runs = 0;
  EXPECT_FALSE(Ads().ShowInterstitialAD(10, [&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(Tracked().empty());
}

// The Amazon build has no impression tokens: the flow runs, the event is not sent.
TEST_F(AdsTest, ImpressionsOfTheAmazonBuildAreNotSent) {
  BuildSet::CurrentPlatformType = BuildSet::PlatformType::amazon;
  Ads().Init();
  engine::LogCapture log;
  int rewards = 0;
  Ads().ShowRewardAd([&] { ++rewards; });
  Ads().ShowInterstitialWithoutCondition();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Tracked().empty());
  int nulls = 0;
  for (const auto& l : log.lines()) nulls += l.text == "Token is Null";
  EXPECT_EQ(nulls, 2);
}
