// The world map's root at each entry: the sound switches reloaded, every popup closed, the lobby music
// asked for anew with the in-game tracks stopped, the interstitial cool time restarted, and then the
// banner asked for, by message and directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GamePlayDatas.h"
#include "data/Preference_Manager.h"
#include "data/StaticSet.h"
#include "engine/MessageBroker.h"
#include "framework/ads/BannerStateEvent.h"
#include "framework/ads/ConditionBannerEvent.h"
#include "shell/popups/PopupManager.h"
#include "shell/worldmap/WorldMapTestSupport.h"

using namespace worldmap_test;
using GPD = GamePlayDatas;
using PT = PopupManager::PopupType;

namespace {

constexpr const char* kLobby = "wb2_LobbyBGM";
const char* const kInGameTracks[] = {"wb2_InGame_BGM", "wb2_BGM_Fever_1", "wb2_Fever_Effect_Bg_1", "wb2_BGM_Fever_2",
                                     "wb2_Fever_Effect_Bg_2"};

/// Instances of `id` started so far (the play history is never cleared here).
int Starts(const char* id) {
  int n = 0;
  for (const auto& r : engine::Audio::History()) n += r.id == id;
  return n;
}

/// Instances of `id` that play now.
int Playing(const char* id) {
  int n = 0;
  for (const auto& r : engine::Audio::History())
    if (r.id == id && engine::AudioSystem::Get()->IsPlaying(r.serial)) ++n;
  return n;
}

class WorldMapEntry : public WorldMapFixture {
 protected:
  /// What holds when the banner is asked for by message.
  struct AtBanner {
    bool lobby = false, inGame = false, popupClosed = false, coolTimeRestarted = false, effectsReloaded = false;
  };
};

// Force_Start's steps in order: by the time the banner message goes out, the effect switch saved
// meanwhile is loaded, the open popup is closed, the in-game music and the fever tracks are stopped
// and the lobby music plays, and the cool time starts now; after the message the ad manager is asked
// for the banner directly (its answer is the banner state event).
TEST_F(WorldMapEntry, ForceStartResetsPopupsMusicCoolTimeThenAsksForTheBanner) {
  EnterWorldMap();
  PopupManager& popups = *Core::popupManager();
  // As after a stage: the in-game music and the fever tracks play and a popup is open.
  AudioPlay_Manager::InGame_BGM_Play();
  AudioPlay_Manager::InGame_Fever1_BGM_Play();
  AudioPlay_Manager::InGame_Fever1_Eff_BGM_Play();
  AudioPlay_Manager::InGame_Fever2_BGM_Play();
  AudioPlay_Manager::InGame_Fever2_Eff_BGM_Play();
  AudioPlay_Manager::Lobby_BGM_Stop();
  popups.TurnOn(PT::Failed);
  Preference_Manager::SetEffectSound(0);
  const DateTime now = DateTime::FromParts(2024, 5, 6, 7, 8, 9);
  DateTime::SetNowForTests(now);
  GPD::InterstitialTimeStart = DateTime::MinValue();

  std::vector<std::string> events;
  AtBanner at;
  auto& broker = engine::MessageBroker::Default();
  engine::Subscription banner = broker.Receive<Advertisement::Msg::ConditionBannerEvent>([&](const auto&) {
    events.push_back("ConditionBannerEvent");
    at.lobby = Playing(kLobby) == 1;
    at.inGame = false;
    for (const char* id : kInGameTracks) at.inGame = at.inGame || engine::Audio::IsPlaying(id);
    at.popupClosed = popups.currentPopupType == PT::None && !popups.PopupOf(PT::Failed)->activeSelf();
    at.coolTimeRestarted = GPD::InterstitialTimeStart == now;
    at.effectsReloaded = !AudioPlay_Manager::isEffect && !StaticSet::IS_EFFECT_SOUND;
  });
  engine::Subscription state = broker.Receive<Advertisement::Msg::BannerStateEvent>(
      [&](const auto&) { events.push_back("BannerStateEvent"); });

  ASSERT_TRUE(MapRoot().SendMessage("Force_Start"));
  EXPECT_EQ(events, (std::vector<std::string>{"ConditionBannerEvent", "BannerStateEvent"}));
  EXPECT_TRUE(at.lobby);
  EXPECT_FALSE(at.inGame);
  EXPECT_TRUE(at.popupClosed);
  EXPECT_TRUE(at.coolTimeRestarted);
  EXPECT_TRUE(at.effectsReloaded);
  EXPECT_EQ(AudioPlay_Manager::aoBGM.id(), kLobby);
}

// Each entry asks for the lobby music anew; an entry while it plays (the map switched to again) keeps
// it going as one instance, never a second copy over the first.
TEST_F(WorldMapEntry, EveryEntryPlaysTheLobbyMusicOnce) {
  EnterWorldMap();
  EXPECT_EQ(Playing(kLobby), 1);
  const int started = Starts(kLobby);
  SwitchTo(SceneType::WorldMap);
  EXPECT_EQ(Starts(kLobby), started) << "the music goes on";
  EXPECT_EQ(Playing(kLobby), 1);

  // With the music switched off (the switch stops the lobby music and stores itself) the entry plays none.
  AudioPlay_Manager::Lobby_BGM_Stop();
  Preference_Manager::SetBGMSound(0);
  SwitchTo(SceneType::WorldMap);
  EXPECT_EQ(Playing(kLobby), 0);
  EXPECT_FALSE(AudioPlay_Manager::isMusic);
}

// The map's options gear fans out on a tap and its power button asks to quit the game (the quit popup
// opens); the map's gear has no backdrop of the play screen.
TEST_F(WorldMapEntry, TheGearOfTheMapFansOutAndItsPowerButtonAsksToQuit) {
  EnterWorldMap();
  engine::Transform* gearT = MapRoot().transform().Find("Top_Bar/Btn_Option");
  ASSERT_NE(gearT, nullptr);
  EXPECT_EQ(gearT->Find("Black_BG"), nullptr);
  engine::GameObject& power = gearT->Find("Btn_Option_Power")->gameObject();
  EXPECT_FALSE(power.activeSelf()) << "built folded";

  Tap(gearT->gameObject());
  Advance(1.0);
  ASSERT_TRUE(power.activeInHierarchy());
  Tap(power);
  EXPECT_EQ(Core::popupManager()->currentPopupType, PT::Quit);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::WorldMap);
}

}  // namespace
