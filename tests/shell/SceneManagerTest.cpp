#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GamePlayDatas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/analytics/FBAnalytics.h"
#include "platform/SocialAnalyticsSdk.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/OrientationManager.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"

namespace {

using Wimbro2::GameStart::SceneManager;
using ST = SceneManager::SceneType;

/// A scene root's component that counts the "Force_Start" messages it gets.
struct RootProbe : engine::Component {
  int forceStarts = 0;
  void Awake() override { OnMessage("Force_Start", [this] { ++forceStarts; }); }
};

/// Counts the start handlers of an object under a root.
struct StartProbe : engine::Component {
  int starts = 0;
  void Start() override { ++starts; }
};

/// A world with the scene manager and the popup manager, and light scenes named after the scene types:
/// each root carries a RootProbe and a child "Inner" with a StartProbe.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    GamePlayDatas::ResetForTests();
    GameStartDatas::ResetForTests();
    Core::ResetForTests();
    platform::SocialAnalyticsSdk::ResetForTests();
    FBAnalytics::RuntimeInit();
    for (const char* name : {"Loading", "WorldMap", "GamePlay", "Title"}) RegisterScene(name);
    sm_ = &world_.CreateObject("SceneManager").AddComponent<SceneManager>();
    pm_ = &PopupManager::CreateInScene(world_);
    published_ = sm_->ObsSceneLoad().Subscribe([this](ST t) { shown_.push_back(t); });
  }
  void TearDown() override {
    published_ = {};
    platform::SocialAnalyticsSdk::ResetForTests();
    GamePlayDatas::ResetForTests();
    GameStartDatas::ResetForTests();
    engine::Log::SetStderr(true);
  }
  static void RegisterScene(const std::string& name) {
    engine::Scenes::Register(name, [](engine::GameObject& root) {
      root.AddComponent<RootProbe>();
      root.world().CreateObject("Inner", &root).AddComponent<StartProbe>();
    });
  }
  void Frame() { world_.Step(1.0 / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void StartUp() {
    sm_->LoadScenesAtFirst();
    Frames(8);
  }
  engine::GameObject* Root(const char* name) { return engine::Scenes::GetRoot(name); }
  int ForceStarts(const char* name) { return Root(name)->GetComponent<RootProbe>()->forceStarts; }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : platform::SocialAnalyticsSdk::AppEvents()) out.push_back(e.name);
    return out;
  }

  engine::World world_;
  SceneManager* sm_ = nullptr;
  PopupManager* pm_ = nullptr;
  engine::Subscription published_;
  std::vector<ST> shown_;
};

// Start-up loads the prepared scenes one a frame, hides each root as it registers, then shows the first
// scene with one "Force_Start" and one publication; objects under the hidden roots have not started.
TEST_F(Scenes, StartUpRegistersEveryPreparedSceneHiddenAndShowsTheFirst) {
  engine::ObjectRef leftover(&world_.CreateObject("SplashLeftover"));
  sm_->removeFirstLoadComplete = leftover;
  sm_->LoadScenesAtFirst();
  Frame();
  EXPECT_FALSE(engine::Scenes::IsLoaded("Loading")) << "start-up waits a frame before loading";
  Frames(7);
  ASSERT_EQ(sm_->loadedScene.size(), 4u);
  EXPECT_EQ(sm_->currentSceneType, ST::WorldMap);
  EXPECT_EQ(sm_->beforeSceneType, ST::WorldMap);
  for (const char* name : {"Loading", "GamePlay", "Title"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Root(name)->activeSelf());
    EXPECT_EQ(ForceStarts(name), 0);
    EXPECT_EQ(Root(name)->transform().Find("Inner")->gameObject().GetComponent<StartProbe>()->starts, 0);
  }
  EXPECT_TRUE(Root("WorldMap")->activeSelf());
  EXPECT_EQ(ForceStarts("WorldMap"), 1);
  EXPECT_EQ(Root("WorldMap")->transform().Find("Inner")->gameObject().GetComponent<StartProbe>()->starts, 1);
  EXPECT_EQ(shown_, std::vector<ST>{ST::WorldMap});
  EXPECT_EQ(leftover.get(), nullptr) << "the start-up leftovers go once the first scene shows";

  // The first activation of a hidden root starts its objects.
  sm_->LoadScene(ST::GamePlay);
  Frames(2);
  EXPECT_EQ(Root("GamePlay")->transform().Find("Inner")->gameObject().GetComponent<StartProbe>()->starts, 1);
}

// The switch: loading shown at the call, a frame later the target shown and the previous hidden, the
// loading hidden, "Force_Start" sent and the type published; the level analytics read the play state
// then, not at the call.
TEST_F(Scenes, ASwitchRunsAFrameLaterAndLogsTheLevelFromTheStateThen) {
  StartUp();
  struct Case {
    ST from, to;
    int state;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {ST::WorldMap, ST::GamePlay, GamePlayDatas::STATE_READY, {"level_start"}},
      {ST::GamePlay, ST::WorldMap, GamePlayDatas::STATE_SUCCESS, {"level_success"}},
      {ST::WorldMap, ST::GamePlay, GamePlayDatas::STATE_READY, {"level_start"}},
      {ST::GamePlay, ST::WorldMap, GamePlayDatas::STATE_FAILED, {"level_failed"}},
      {ST::WorldMap, ST::Title, GamePlayDatas::STATE_FAILED, {}},
      {ST::Title, ST::WorldMap, GamePlayDatas::STATE_READY, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(SceneManager::GetScenename(c.from)) + " -> " + std::string(SceneManager::GetScenename(c.to)));
    ASSERT_EQ(sm_->currentSceneType, c.from);
    platform::SocialAnalyticsSdk::ResetForTests();
    FBAnalytics::RuntimeInit();
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
    shown_.clear();
    const int before = ForceStarts(SceneManager::GetScenename(c.to).data());
    sm_->LoadScene(c.to);
    EXPECT_TRUE(Root("Loading")->activeSelf());
    // The state read is the one a frame later.
    GamePlayDatas::CURRENT_STATE = c.state;
    EXPECT_TRUE(Events().empty());
    Frame();
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(sm_->currentSceneType, c.to);
    EXPECT_EQ(sm_->beforeSceneType, c.from);
    EXPECT_TRUE(Root(SceneManager::GetScenename(c.to).data())->activeSelf());
    EXPECT_FALSE(Root(SceneManager::GetScenename(c.from).data())->activeSelf());
    EXPECT_FALSE(Root("Loading")->activeSelf());
    EXPECT_EQ(ForceStarts(SceneManager::GetScenename(c.to).data()), before + 1);
    EXPECT_EQ(shown_, std::vector<ST>{c.to});
  }
}

// Popups close at the call, except when the title is shown.
TEST_F(Scenes, PopupsCloseAtTheCallUnlessTheTitleIsShown) {
  StartUp();
  for (ST from : {ST::WorldMap, ST::Title}) {
    SCOPED_TRACE(SceneManager::GetScenename(from));
    sm_->LoadScene(from);
    Frame();
    ASSERT_NE(pm_->TurnOn(PopupManager::PopupType::Quit), nullptr);
    sm_->LoadScene(ST::GamePlay);
    const bool closed = pm_->currentPopupType == PopupManager::PopupType::None;
    EXPECT_EQ(closed, from != ST::Title);
    EXPECT_EQ(pm_->quitPopup.get()->activeSelf(), !closed);
    Frame();
    pm_->TurnOffAll();
  }
}

// Switching to the scene shown restarts it: active still, "Force_Start" again, published again.
TEST_F(Scenes, SwitchingToTheSceneShownRestartsIt) {
  StartUp();
  shown_.clear();
  sm_->LoadScene(ST::WorldMap);
  Frame();
  EXPECT_TRUE(Root("WorldMap")->activeSelf());
  EXPECT_FALSE(Root("Loading")->activeSelf());
  EXPECT_EQ(ForceStarts("WorldMap"), 2);
  EXPECT_EQ(shown_, std::vector<ST>{ST::WorldMap});

  // The loading scene as the target stays up as the scene shown.
  sm_->LoadScene(ST::Loading);
  Frame();
  EXPECT_EQ(sm_->currentSceneType, ST::Loading);
  EXPECT_TRUE(sm_->IsLoadingSceneActive());
}

// A scene not prepared loads at its first switch, the loading screen up until it shows.
TEST_F(Scenes, AnUnpreparedSceneLoadsAtItsFirstSwitch) {
  sm_->preparedScenesForFirst = {ST::Loading, ST::WorldMap};
  StartUp();
  EXPECT_FALSE(engine::Scenes::IsLoaded("Title"));
  sm_->LoadScene(ST::Title);
  Frame();
  EXPECT_TRUE(Root("Loading")->activeSelf()) << "the title is still loading";
  Frames(2);
  EXPECT_EQ(sm_->currentSceneType, ST::Title);
  EXPECT_TRUE(Root("Title")->activeSelf());
  EXPECT_FALSE(Root("Loading")->activeSelf());
  EXPECT_EQ(ForceStarts("Title"), 1);
}

// A scene listed twice, or one without its root, is logged and skipped; switching to it keeps the
// scene shown (and takes the loading screen down again).
TEST_F(Scenes, ADuplicateOrRootlessSceneIsSkippedAndASwitchToItKeepsTheScene) {
  engine::Scenes::Register("Title", [](engine::GameObject& root) { root.SetName("NotTheTitle"); });
  sm_->preparedScenesForFirst = {ST::Loading, ST::WorldMap, ST::Loading, ST::Title, ST::GamePlay};
  engine::LogCapture log;
  StartUp();
  EXPECT_TRUE(log.Contains("listed twice"));
  EXPECT_TRUE(log.Contains("no root object named Title"));
  EXPECT_EQ(sm_->loadedScene.size(), 3u);
  EXPECT_EQ(sm_->currentSceneType, ST::WorldMap);
  EXPECT_TRUE(engine::Scenes::IsLoaded("GamePlay")) << "start-up goes on after a skipped scene";

  shown_.clear();
  sm_->LoadScene(ST::Title);
  Frames(3);
  EXPECT_EQ(sm_->currentSceneType, ST::WorldMap);
  EXPECT_TRUE(Root("WorldMap")->activeSelf());
  EXPECT_FALSE(Root("Loading")->activeSelf());
  EXPECT_TRUE(shown_.empty());
}

// The registry finds its managers by name; one missing at first use is looked up again at the next.
TEST_F(Scenes, CoreLooksAnEmptyEntryUpAgainAtItsNextUse) {
  EXPECT_EQ(Core::sceneManager(), sm_);
  EXPECT_EQ(Core::popupManager(), pm_);
  engine::LogCapture log;
  EXPECT_EQ(Core::orientationManager(), nullptr);
  EXPECT_EQ(Core::orientationManager(), nullptr);
  int misses = 0;
  for (const auto& l : log.lines()) misses += l.text.find("OrientationManager") != std::string::npos;
  EXPECT_EQ(misses, 1) << "a miss is logged once";
  auto& om = world_.CreateObject("OrientationManager").AddComponent<OrientationManager>();
  EXPECT_EQ(Core::orientationManager(), &om);
}

}  // namespace
