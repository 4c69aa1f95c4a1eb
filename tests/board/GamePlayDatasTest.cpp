/*
 * Checks the static in-game state in GamePlayDatas: its numeric constants, its start values, its
 * reset, and how choosing a level brings in a stage record. The plain values are copied once
 * during static initialisation and again after a reset, and one helper compares both copies with
 * the same expectations. The fixture tests then load levels through an override folder, so a test
 * can replace a packaged record by writing a file before it calls SetLevel. That state is shared
 * by the whole process, so the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "board/GamePlayDatas.h"
#include "board/StageDump.h"
#include "data/MapDataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

// The plain values of the in-game state.
struct Values {
  float touchMiddle, bubbleSpeed;
  int maxWidth, maxHeight, viewBubbleCount;
  // In the order green, purple, red, yellow, as Take() fills them.
  int shares[4];
  int gameMode, currentState, destroyBubbleCount, currentPlayLevel, beforePlayLevel, gamePlayCount;
  bool isFirstPlay, isRetrying, isCollisioning, isInsectBug_Moving, willRetryInStuck, isAfterStuck, isBuying,
      isOscarTutorial;
  INGAME_POPUP_STATE popup;
};

// The initialiser is positional: its entries must keep the declaration order of Values. Two
// neighbouring ints or bools swapped here would still compile and only mix up the checks.
Values Take() {
  using G = GamePlayDatas;
  return {G::Touch_Middle,
          G::Bubble_Speed,
          G::MaxWidth,
          G::MaxHeight,
          G::ViewBubbleCount,
          {G::GreenBubbleCount, G::PurpleBubbleCount, G::RedBubbleCount, G::YellowBubbleCount},
          G::GameMode,
          G::CURRENT_STATE,
          G::DestroyBubble_Count,
          G::currentPlayLevel,
          G::beforePlayLevel,
          G::GamePlayCount,
          G::isFirstPlay,
          G::isRetrying,
          G::isCollisioning,
          G::isInsectBug_Moving,
          G::willRetryInStuck,
          G::isAfterStuck,
          G::isBuying,
          G::isOscarTutorial,
          G::currentIngamePopupState};
}

// As the program starts: the values are constant-initialised, so they are in place before this file's
// own initialisation runs and before any test changes them.
const Values kAtStart = Take();

// Used for both the start and the reset, so a changed default has to hold in both places; the
// caller's trace tells which one failed.
void ExpectStartValues(const Values& v) {
  EXPECT_FLOAT_EQ(v.touchMiddle, -3.2f);
  EXPECT_FLOAT_EQ(v.bubbleSpeed, 15.0f);
  EXPECT_EQ(v.maxWidth, 12);
  EXPECT_EQ(v.maxHeight, 200);
  EXPECT_EQ(v.viewBubbleCount, 9);
  for (int share : v.shares) EXPECT_EQ(share, 0);
  EXPECT_EQ(v.gameMode, 0);
  EXPECT_EQ(v.currentState, 0);
  EXPECT_EQ(v.destroyBubbleCount, 0);
  EXPECT_EQ(v.currentPlayLevel, 49);
  EXPECT_EQ(v.beforePlayLevel, 0);
  EXPECT_EQ(v.gamePlayCount, 0);
  EXPECT_TRUE(v.isFirstPlay);
  for (bool flag : {v.isRetrying, v.isCollisioning, v.isInsectBug_Moving, v.willRetryInStuck, v.isAfterStuck,
                    v.isBuying, v.isOscarTutorial})
    EXPECT_FALSE(flag);
  // Compared as a number, so renumbering the enum is noticed too.
  EXPECT_EQ(static_cast<int>(v.popup), 7);
}

}  // namespace

TEST(GamePlayDatas, StateAndModeConstants) {
  // The numbering has a gap, 2 is followed by 4, so each value is pinned on its own instead of by
  // counting.
  const std::pair<int, int> states[] = {
      {GamePlayDatas::STATE_READY, 0},         {GamePlayDatas::STATE_SHOOT, 1},
      {GamePlayDatas::STATE_CHANGING, 2},      {GamePlayDatas::STATE_SUCCESS, 4},
      {GamePlayDatas::STATE_FAILED, 5},        {GamePlayDatas::STATE_SCROLLING, 6},
      {GamePlayDatas::STATE_HAMMER, 7},        {GamePlayDatas::STATE_START, 8},
      {GamePlayDatas::STATE_BOSSATTACK, 9},    {GamePlayDatas::STATE_TUTORIAL, 10},
      {GamePlayDatas::STATE_STARTSCROLLING, 11}, {GamePlayDatas::STATE_TORNADO, 12},
  };
  for (auto [value, want] : states) EXPECT_EQ(value, want);
  const std::pair<int, int> modes[] = {
      {GamePlayDatas::GameMode_Collect, 1}, {GamePlayDatas::GameMode_Plug, 2},
      {GamePlayDatas::GameMode_Endless, 3}, {GamePlayDatas::GameMode_Boss, 4},
      {GamePlayDatas::GameMode_HoneyChip, 5},
  };
  for (auto [value, want] : modes) EXPECT_EQ(value, want);
}

TEST(GamePlayDatas, StartValuesAndTheirTestReset) {
  {
    SCOPED_TRACE("as the program starts");
    // Uses the early copy, not the live values, which a test run before this one may have changed.
    ExpectStartValues(kAtStart);
  }
  // Every number becomes 1, which is none of the expected start values, so a field the reset
  // forgets fails the second check.
  GamePlayDatas::Touch_Middle = GamePlayDatas::Bubble_Speed = 1;
  GamePlayDatas::MaxWidth = GamePlayDatas::MaxHeight = GamePlayDatas::ViewBubbleCount = 1;
  GamePlayDatas::GreenBubbleCount = GamePlayDatas::PurpleBubbleCount = GamePlayDatas::RedBubbleCount =
      GamePlayDatas::YellowBubbleCount = 1;
  GamePlayDatas::GameMode = GamePlayDatas::CURRENT_STATE = GamePlayDatas::DestroyBubble_Count = 1;
  GamePlayDatas::currentPlayLevel = GamePlayDatas::beforePlayLevel = GamePlayDatas::GamePlayCount = 1;
  // The one flag that starts out true, so it is moved off its default with false.
  GamePlayDatas::isFirstPlay = false;
  GamePlayDatas::isRetrying = GamePlayDatas::isCollisioning = GamePlayDatas::isInsectBug_Moving = true;
  GamePlayDatas::willRetryInStuck = GamePlayDatas::isAfterStuck = GamePlayDatas::isBuying = true;
  GamePlayDatas::isOscarTutorial = true;
  GamePlayDatas::currentIngamePopupState = INGAME_POPUP_STATE::MODE;
  GamePlayDatas::Bubble_Tile = BubbleGrid(12, 3);
  GamePlayDatas::ResetForTests();
  SCOPED_TRACE("after the reset of the tests");
  ExpectStartValues(Take());
  EXPECT_TRUE(GamePlayDatas::Bubble_Tile.empty());
  EXPECT_FALSE(GamePlayDatas::JSONExcangeHoneyRootData);
}

namespace {
// Fresh in-game state over an asset override folder in front of the packaged assets (as --assets).
struct GamePlayDatasTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The process id and the test name keep test processes running at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("stage-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an aborted run with the same process id would otherwise supply stale
    // override records.
    fs::remove_all(dir);
    // Write() needs MapData to exist, because an ofstream does not create directories.
    fs::create_directories(dir / "MapData");
    engine::Log::SetStderr(false);
    engine::Resources::SetRoots({dir, BS_ASSETS_DIR});
    Tarvello::LocalData::MapDataManager::ResetForTests();
    GamePlayDatas::ResetForTests();
  }
  // The folder is deleted last, after the state, the map manager and the resource roots have been
  // reset.
  void TearDown() override {
    GamePlayDatas::ResetForTests();
    Tarvello::LocalData::MapDataManager::ResetForTests();
    engine::Resources::Reset();
    engine::Log::SetStderr(true);
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next SetLevel.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "MapData" / name) << text; }
};
}  // namespace

TEST_F(GamePlayDatasTest, LevelFortyNineIsCurrentUntilALevelIsChosen) {
  EXPECT_EQ(GamePlayDatas::currentPlayLevel, 49);
  // No SetLevel has run here, yet asking for the root data must already give level 49's record.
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
  // Drops the packaged assets and leaves only the empty override folder, so level 49 has no record
  // to find.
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
  // Compares pointers, not contents: an equal copy would fail.
  EXPECT_EQ(GamePlayDatas::JSONGameRootData().game,
            Tarvello::LocalData::MapDataManager::Instance()->GetMapData(3))
      << "the holder shares the manager's record";
  nlohmann::ordered_json stage = CurrentStageJson();
  EXPECT_EQ(stage["gid"], "3");
  EXPECT_TRUE(stage["controller"].is_number_integer());

  engine::LogCapture log;
  // Follows a successful load on purpose: the level number still changes, but level 3's record
  // must not stay behind.
  GamePlayDatas::SetLevel(100000);
  EXPECT_EQ(GamePlayDatas::currentPlayLevel, 100000);
  EXPECT_EQ(GamePlayDatas::JSONGameRootData().game, nullptr) << "the stage can be refused";
  EXPECT_TRUE(CurrentStageJson().is_null());
  EXPECT_TRUE(log.Contains("level 100000 has no stage record"));
}

TEST_F(GamePlayDatasTest, AMalformedOverrideRecordIsRefusedWithoutACrash) {
  // Well-formed JSON whose controller is text that is not a number.
  Write("map_2", R"({"gid": "2", "controller": "boss", "map_data": "N1"})");
  // Cut off after a key, so it does not parse at all.
  Write("map_4", "{\"gid\": \"4\", \"map_data\": ");
  for (int level : {2, 4}) {
    SCOPED_TRACE(level);
    // A new capture for each level, so the count of one error below applies to that level alone.
    engine::LogCapture log;
    GamePlayDatas::SetLevel(level);
    EXPECT_EQ(GamePlayDatas::JSONGameRootData().game, nullptr);
    EXPECT_TRUE(CurrentStageJson().is_null());
    EXPECT_EQ(log.CountErrors(), 1);
  }
  // Numbers and text are swapped here but still convertible: balls 40 reads back as "40" and
  // controller "3" as 3, whereas "boss" above was refused.
  Write("map_5", R"({"gid": 5, "controller": "3", "balls": 40})");
  GamePlayDatas::SetLevel(5);
  ASSERT_NE(GamePlayDatas::JSONGameRootData().game, nullptr) << "an override wins over the packaged record";
  EXPECT_EQ(CurrentStageJson()["balls"], "40");
  EXPECT_EQ(CurrentStageJson()["controller"], 3);
}
