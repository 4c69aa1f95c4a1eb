#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "board/GamePlayDatas.h"
#include "board/StageDump.h"
#include "data/MapDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {
// Fresh in-game state over an asset override folder in front of the packaged assets (as --assets).
struct GamePlayDatasTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stage-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "MapData");
    engine::Log::SetStderr(false);
    engine::Resources::SetRoots({dir, BS_ASSETS_DIR});
    Tarvello::LocalData::MapDataManager::ResetForTests();
    GamePlayDatas::ResetForTests();
  }
  void TearDown() override {
    GamePlayDatas::ResetForTests();
    Tarvello::LocalData::MapDataManager::ResetForTests();
    engine::Resources::Reset();
    engine::Log::SetStderr(true);
    fs::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "MapData" / name) << text; }
};
}  // namespace

TEST_F(GamePlayDatasTest, LevelFortyNineIsCurrentUntilALevelIsChosen) {
  EXPECT_EQ(GamePlayDatas::currentPlayLevel, 49);
  const auto& root = GamePlayDatas::JSONGameRootData();
  ASSERT_NE(root.game, nullptr);
  EXPECT_EQ(root.game->gid, "49");
  EXPECT_FALSE(root.result.has_value());
  EXPECT_FALSE(root.myinfo.uid.has_value());
  EXPECT_EQ(GamePlayDatas::GameMode, 0) << "set by the board builder, not by choosing a level";
  EXPECT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
  EXPECT_TRUE(GamePlayDatas::Bubble_Tile.empty());
}

TEST_F(GamePlayDatasTest, AMissingDefaultLevelIsTolerated) {
  engine::Resources::SetRoots({dir});
  engine::LogCapture log;
  EXPECT_EQ(GamePlayDatas::JSONGameRootData().game, nullptr);
  EXPECT_TRUE(CurrentStageJson().is_null());
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(GamePlayDatasTest, SetLevelLoadsTheStageRecordOrLeavesNone) {
  GamePlayDatas::SetLevel(3);
  EXPECT_EQ(GamePlayDatas::currentPlayLevel, 3);
  ASSERT_NE(GamePlayDatas::JSONGameRootData().game, nullptr);
  EXPECT_EQ(GamePlayDatas::JSONGameRootData().game,
            Tarvello::LocalData::MapDataManager::Instance()->GetMapData(3))
      << "the holder shares the manager's record";
  nlohmann::ordered_json stage = CurrentStageJson();
  EXPECT_EQ(stage["gid"], "3");
  EXPECT_TRUE(stage["controller"].is_number_integer());

  engine::LogCapture log;
  GamePlayDatas::SetLevel(100000);
  EXPECT_EQ(GamePlayDatas::currentPlayLevel, 100000);
  EXPECT_EQ(GamePlayDatas::JSONGameRootData().game, nullptr) << "the stage can be refused";
  EXPECT_TRUE(CurrentStageJson().is_null());
  EXPECT_TRUE(log.Contains("level 100000 has no stage record"));
}

TEST_F(GamePlayDatasTest, AMalformedOverrideRecordIsRefusedWithoutACrash) {
  Write("map_2", R"({"gid": "2", "controller": "boss", "map_data": "N1"})");
  Write("map_4", "{\"gid\": \"4\", \"map_data\": ");
  for (int level : {2, 4}) {
    SCOPED_TRACE(level);
    engine::LogCapture log;
    GamePlayDatas::SetLevel(level);
    EXPECT_EQ(GamePlayDatas::JSONGameRootData().game, nullptr);
    EXPECT_TRUE(CurrentStageJson().is_null());
    EXPECT_EQ(log.CountErrors(), 1);
  }
  Write("map_5", R"({"gid": 5, "controller": "3", "balls": 40})");
  GamePlayDatas::SetLevel(5);
  ASSERT_NE(GamePlayDatas::JSONGameRootData().game, nullptr) << "an override wins over the packaged record";
  EXPECT_EQ(CurrentStageJson()["balls"], "40");
  EXPECT_EQ(CurrentStageJson()["controller"], 3);
}
