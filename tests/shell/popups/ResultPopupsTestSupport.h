#pragma once
// The play scene with the popup manager and its result popups, a scene manager showing play (with an
// empty world map to switch to), the packaged build settings, and the interstitial requests caught
// instead of an ad manager: the test runs their actions as the ad layer would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "data/BuildSettings.h"
#include "data/LocalDataManager.h"
#include "data/UserDataManager.h"
#include "engine/MessageBroker.h"
#include "engine/Scenes.h"
#include "engine/Subscription.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "platform/AttributionSdk.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/GamePlay_ScoreManager.h"

namespace result_popups_test {

using PT = PopupManager::PopupType;
using board_test::TakeSounds;
using SceneType = Wimbro2::GameStart::SceneManager::SceneType;

/// One interstitial request as the ad layer receives it.
struct AdRequest {
  int level;
  std::function<void()> action;
};

class ResultPopupsFixture : public board_test::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    Core::ResetForTests();
    GameStartDatas::ResetForTests();
    Tarvello::LocalData::LocalDataManager::ClearCaches();
    BuildSettings::Load();
    AdjustLogEvent::ResetForTests();
    platform::AttributionSdk::ResetForTests();
    engine::Scenes::Register("WorldMap", [](engine::GameObject&) {});
    popups_ = &PopupManager::CreateInScene(*world_);
    scenes_ = &world_->CreateObject("SceneManager").AddComponent<Wimbro2::GameStart::SceneManager>();
    scenes_->currentSceneType = SceneType::GamePlay;
    requests_.clear();
    adSubscription_ = engine::MessageBroker::Default().Receive<Advertisement::Msg::ConditionInterstitial>(
        [this](const Advertisement::Msg::ConditionInterstitial& m) { requests_.push_back({m.Level(), m.InterstitialAction()}); });
    GamePlay_Main::startOrderForTests = &starts_;
  }
  void TearDown() override {
    GamePlay_Main::startOrderForTests = nullptr;
    adSubscription_ = {};
    requests_.clear();
    GameStartDatas::ResetForTests();
    Core::ResetForTests();
    Tarvello::LocalData::LocalDataManager::ClearCaches();
    BuildSettings::Reset();
    AdjustLogEvent::ResetForTests();
    platform::AttributionSdk::ResetForTests();
    PlayFixture::TearDown();
  }

  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  /// Writes `level` as a Collect stage whose goal of 9 bees keeps it going (one row of mixed colours,
  /// nothing matches), and starts it; its opening ends.
  void StartStage(int level, const std::string& pot = "9", int controller = GamePlayDatas::GameMode_Collect) {
    board_test::Stage s;
    s.map = "N1N2N3N4N1N2N3N4N1N2N3";
    s.pot = pot;
    s.controller = controller;
    Build(s, level);
    Advance(3.5);
    starts_.clear();
    platform::AttributionSdk::ResetForTests();  // the stage start's own event
  }
  /// Whether a stage start ran since the last call.
  bool StageStarted() {
    const bool started = !starts_.empty();
    starts_.clear();
    return started;
  }
  GamePlay_ScoreManager& Score() {
    return *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>();
  }
  Tarvello::LocalData::UserData& User() { return Tarvello::LocalData::UserDataManager::Instance()->Data(); }
  static bool On(const engine::ObjectRef& r) { return r.get() && r.get()->activeInHierarchy(); }
  static bool On(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  /// Runs the action of every request caught so far, as an ad layer with no interstitial due does.
  void RunAdActions() {
    std::vector<AdRequest> pending;
    pending.swap(requests_);
    for (AdRequest& r : pending)
      if (r.action) r.action();
  }
  /// The attribution tokens sent so far.
  static std::vector<std::string> SentTokens() {
    std::vector<std::string> out;
    for (const auto& e : platform::AttributionSdk::TrackedEvents()) out.push_back(e.token());
    return out;
  }

  PopupManager* popups_ = nullptr;
  Wimbro2::GameStart::SceneManager* scenes_ = nullptr;
  std::vector<AdRequest> requests_;
  std::vector<std::string> starts_;
  engine::Subscription adSubscription_;
};

}  // namespace result_popups_test
