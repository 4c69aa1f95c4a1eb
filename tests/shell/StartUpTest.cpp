#include <gtest/gtest.h>

#include <string>

#include "data/RecordsTestSupport.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "platform/GameAnalyticsSdk.h"
#include "platform/ReachabilityChecker.h"
#include "shell/Core.h"
#include "shell/EndOfSplashScreenEvent.h"
#include "shell/GameStart.h"
#include "shell/GameStartDatas.h"
#include "shell/IRVManager.h"
#include "shell/OrientationManager.h"
#include "engine/render/Camera.h"
#include "engine/Transform.h"
#include "shell/SplashScreen.h"
#include "shell/StartUpScenes.h"

namespace {

using Tarvello::LocalData::UserDataManager;

/// The start-up scene built as the app's first scene, in a sandbox with its own preferences.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    GameStartDatas::ResetForTests();
    Core::ResetForTests();
    ReachabilityChecker::SetSimulatedStatus(ReachabilityChecker::Status::Verified);
    UserDataManager::RuntimeInit();
  }
  void TearDown() override {
    StartUpScenes::SetSplashSeconds(2.0f);
    StaticSet::IS_LOG_GAMESTART = false;
    ReachabilityChecker::SetSimulatedStatus(ReachabilityChecker::Status::Verified);
    GameStartDatas::ResetForTests();
  }
  void Build(float splashSeconds) {
    StartUpScenes::SetSplashSeconds(splashSeconds);
    StartUpScenes::Register();
    ASSERT_NE(engine::Scenes::LoadFirst("GameStart"), nullptr);
  }
  void Frame() { world_.Step(1.0 / 60); }

  records_test::Sandbox box_{"startup"};
  engine::World world_;
};

// Even with no splash time the end of the splash comes in a later frame than the scene's creation, so
// the start-up object, which subscribes at start, hears it: start-up completes then, not before.
TEST_F(StartUp, TheSplashEndsNoEarlierThanTheFrameAfterCreationEvenAtZeroSeconds) {
  int heard = 0;
  engine::Subscription counter = engine::MessageBroker::Default().Receive<Wimbro2::GameStart::EndOfSplashScreenEvent>(
      [&heard](const Wimbro2::GameStart::EndOfSplashScreenEvent&) { ++heard; });
  Build(0.0f);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(GameStartDatas::isStartingCompleted);
  const int analyticsStarts = platform::GameAnalyticsSdk::InitializeCount();
  for (int i = 0; i < 3 && heard == 0; ++i) Frame();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(GameStartDatas::isStartingCompleted) << "the start-up object ran its start-up step";
  EXPECT_EQ(platform::GameAnalyticsSdk::InitializeCount(), analyticsStarts + 1) << "the game analytics start with the scene";
  EXPECT_EQ(GameStartDatas::continuingFailedCount, 0);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(heard, 1) << "published once";
}

// Quitting before start-up has completed saves nothing; after it, the record is saved once; either way
// the run ends with exit code 0.
TEST_F(StartUp, QuitSavesTheRecordOnlyAfterStartUpAndEndsTheRun) {
  StaticSet::IS_LOG_GAMESTART = true;
  for (bool afterStartUp : {false, true}) {
    SCOPED_TRACE(afterStartUp ? "after start-up" : "during the splash");
    engine::World world;
    GameStartDatas::ResetForTests();
    engine::Prefs::DeleteKey(UserDataManager::kPrefKey);
    StartUpScenes::SetSplashSeconds(0.5f);
    StartUpScenes::Register();
    ASSERT_NE(engine::Scenes::LoadFirst("GameStart"), nullptr);
    for (int i = 0; i < (afterStartUp ? 40 : 5); ++i) world.Step(1.0 / 60);
    ASSERT_EQ(GameStartDatas::isStartingCompleted, afterStartUp);
    engine::LogCapture log;
    Wimbro2::GameStart::GameStart::Instance()->Quit();
    int saves = 0;
    for (const auto& l : log.lines()) saves += l.text == "SaveGameStartData";
    EXPECT_EQ(saves, afterStartUp ? 1 : 0);
    EXPECT_EQ(engine::Prefs::HasKey(UserDataManager::kPrefKey), afterStartUp);
    EXPECT_TRUE(log.Contains("APPLICATION QUIT"));
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.quitExitCode(), 0);
  }
}

// The reachability status is an error until the checker reports; each change it reports reaches the
// manager (and its log line); only "verified" counts as a usable connection.
TEST_F(StartUp, TheNetworkStatusIsAnErrorUntilTheCheckerReportsEachChange) {
  Build(5.0f);
  auto* irv = world_.Find("IRVManager")->GetComponent<IRVManager>();
  ASSERT_NE(irv, nullptr);
  EXPECT_EQ(irv->CurrentNetStatus, IRVManager::Status::Error);
  EXPECT_FALSE(irv->IsNetworkAvailable());
  engine::LogCapture log;
  Frame();
  EXPECT_EQ(irv->CurrentNetStatus, IRVManager::Status::Verified);
  EXPECT_TRUE(irv->IsNetworkAvailable());
  EXPECT_TRUE(log.Contains("CheckCurrentNetStatus : CurrentNetStatus : Verified"));

  ReachabilityChecker::SetSimulatedStatus(ReachabilityChecker::Status::Offline);
  for (int i = 0; i < 60 * (ReachabilityChecker::kCheckInterval + 1) && irv->IsNetworkAvailable(); ++i) Frame();
  EXPECT_EQ(irv->CurrentNetStatus, IRVManager::Status::Offline);
  EXPECT_EQ(Wimbro2::GameStart::GameStart::Instance()->mIRVManager.get(), irv);
}

}  // namespace

namespace {
// The play screen's camera set-up holds only from the first stage start on, and then on every screen.
TEST(OrientationManagerTest, LeavesTheCamerasAloneUntilTheFirstStageStarts) {
  GameStartDatas::ResetForTests();
  engine::World world;
  engine::GameObject& camObj = world.CreateObject("MainCamera2d");
  auto& cam = camObj.AddComponent<engine::Camera>();
  cam.SetNativeResolution({320, 480});
  engine::GameObject& cam3 = world.CreateObject("3DCamera");
  cam3.transform().SetLocalPosition({1, 2, -3});
  auto& om = world.CreateObject("OrientationManager").AddComponent<OrientationManager>();
  om.camera3D = engine::ObjectRef(&cam3);
  world.Step(1.0 / 60);
  EXPECT_EQ(cam.nativeResolution(), (engine::Vec2{320, 480}));
  EXPECT_EQ(cam3.transform().localPosition(), (engine::Vec3{1, 2, -3}));
  EXPECT_FALSE(om.currentOrientation.has_value());

  GameStartDatas::currentSceneState = GameStartDatas::SceneState::STATE_GAME_PLAY;
  world.Step(1.0 / 60);
  EXPECT_EQ(cam.nativeResolution(), (engine::Vec2{640, 960}));
  EXPECT_EQ(cam3.transform().localPosition(), (engine::Vec3{1, 2, -6.5f}));
  EXPECT_EQ(om.currentOrientation, ScreenOrientation::Portrait);
  GameStartDatas::ResetForTests();
}
}  // namespace
