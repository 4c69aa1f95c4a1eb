#pragma once
// The app as it starts straight into a stage: the start-up scene (without its splash) with the scene
// manager, the popup manager and the other start-up objects, every prepared scene loaded with play
// shown and the popups made, and then a stage record of the test's own started on the play scene.
// A recorder stands in for the ad layer: it keeps the ad messages the shell publishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "data/LocalDataManager.h"
#include "engine/MessageBroker.h"
#include "engine/Subscription.h"
#include "engine/audio/Audio.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/ads/NoConditionInterstitialAdEvent.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/StartUpScenes.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace shell_test {

using SceneType = Wimbro2::GameStart::SceneManager::SceneType;
using PT = PopupManager::PopupType;

/// Keeps the interstitial requests published on the process-wide broker while it lives; nothing
/// answers them, so a level's action runs only when the test runs it.
struct AdMessages {
  std::vector<Advertisement::Msg::ConditionInterstitial> conditioned;
  int unconditioned = 0;
  engine::Subscription a = engine::MessageBroker::Default().Receive<Advertisement::Msg::ConditionInterstitial>(
      [this](const Advertisement::Msg::ConditionInterstitial& m) { conditioned.push_back(m); });
  engine::Subscription b = engine::MessageBroker::Default().Receive<Advertisement::Msg::NoConditionInterstitialAdEvent>(
      [this](const Advertisement::Msg::NoConditionInterstitialAdEvent&) { ++unconditioned; });
};

class AppPlay : public board_test::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    Tarvello::LocalData::LocalDataManager::ClearCaches();
    Core::ResetForTests();
    GameStartDatas::ResetForTests();
    AudioPlay_Manager::isMusic = AudioPlay_Manager::isEffect = true;
    StartUpScenes::Register();
    StartUpScenes::SetSplashSeconds(-1);
    engine::Scenes::LoadFirst("GameStart");
    StartUpScenes::SetSplashSeconds(2.0f);
    ASSERT_NE(Core::sceneManager(), nullptr);
    Scenes().LoadScenesNow(SceneType::GamePlay);
    GameStartDatas::isStartingCompleted = true;
    Popups().Force_Start();
  }
  void TearDown() override {
    engine::Audio::StopAll();
    AudioPlay_Manager::isMusic = AudioPlay_Manager::isEffect = true;
    AudioPlay_Manager::aoBGM = {};
    PlayFixture::TearDown();
    Core::ResetForTests();
    GameStartDatas::ResetForTests();
    Tarvello::LocalData::LocalDataManager::ClearCaches();
  }

  /// A stage of `rows` (every booster unlocked at its level) started, its goal card closed: ready for
  /// a shot, no popup open, the sounds so far forgotten.
  void StartStage(const std::string& rows = "N1,N2,N3,N4,N1,N2/N3,N4,N1,N2,N3/N1,N2,N3,N4,N1,N2") {
    board_test::Stage s;
    s.map = rows;
    s.pot = "9";
    Build(s);
    Advance(3.5);
    ASSERT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    ASSERT_EQ(Popups().currentPopupType, PT::None);
    board_test::TakeSounds();
  }
  void Advance(double seconds) { world_->Advance(seconds, 1.0 / 60); }
  void Frame() { world_->Step(1.0 / 60); }

  Wimbro2::GameStart::SceneManager& Scenes() { return *Core::sceneManager(); }
  PopupManager& Popups() { return *Core::popupManager(); }
  /// The component T of the popup of `type`.
  template <class T>
  T& PopupComponent(PT type) {
    return *Popups().PopupOf(type)->template GetComponent<T>();
  }
  /// Switches to `type` through the scene manager and lets the switch's frame pass.
  void ShowScene(SceneType type) {
    Scenes().LoadScene(type);
    Advance(2.0 / 60);
    ASSERT_EQ(Scenes().currentSceneType, type);
  }
  /// How many times `id` was played since the sounds were last taken.
  static int Played(const std::vector<std::string>& sounds, const std::string& id) {
    int n = 0;
    for (const std::string& s : sounds) n += s == id;
    return n;
  }
};

}  // namespace shell_test
