/*
 * Checks how stage records are read from MapData assets through the one shared manager: numbers
 * and digit strings, refusal of malformed records, caching, the stage count and the packaged
 * stages. Tests that write records put them in a Sandbox, ask the manager for them, then look at
 * the returned record, the log or both. The manager outlives a test, so the Sandbox must be built
 * first: it makes the manager forget its state and puts the test's own folder ahead of the
 * packaged assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "RecordsTestSupport.h"
#include "data/MapDataManager.h"
#include "engine/Log.h"

using Tarvello::LocalData::JSON_GAME;
using Tarvello::LocalData::MapDataManager;

namespace {
// Asks for the instance on each call instead of keeping a reference, because a Sandbox resets the
// manager between tests.
MapDataManager& Maps() { return *MapDataManager::Instance(); }
}  // namespace

TEST(MapDataManager, ReadsNumbersOrDigitStringsIntoEveryField) {
  records_test::Sandbox box("maps-coerce");
  box.WriteAsset("MapData/map_12",
                 R"({"gid": 12, "balls": "30", "star_point_1": 1500, "star_point_2": 2.5, "star_point_3": 3000.0,
                     "controller": "4", "map_data": "N1,N2", "pot_count": "0,3", "tool_note": {"x": 1},
                     "pos_x": null})");
  box.WriteAsset("MapData/map_13", R"({"controller": 5})");
  box.WriteAsset("MapData/map_14", R"({"controller": " -2 ", "gid": "14"})");

  auto game = Maps().GetMapData(12);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->gid, "12");
  EXPECT_EQ(game->balls, "30");
  // Numbers become text without an empty fraction: 3000.0 gives "3000", while 2.5 keeps its
  // digits. The controller goes the other way, from the text "4" to the int 4.
  EXPECT_EQ(game->star_point_1, "1500");
  EXPECT_EQ(game->star_point_2, "2.5");
  EXPECT_EQ(game->star_point_3, "3000");
  EXPECT_EQ(game->controller, 4);
  EXPECT_EQ(game->map_data, "N1,N2");
  // An explicit null leaves a text field unset, just as an absent key does.
  EXPECT_FALSE(game->pos_x.has_value());
  EXPECT_FALSE(game->color_count.has_value());  // a missing key leaves the field unset
  EXPECT_EQ(Maps().GetMapData(13)->controller, 5);
  // Blanks around the digits are ignored and a sign is accepted. Loading does not check the range,
  // so -2 passes here.
  EXPECT_EQ(Maps().GetMapData(14)->controller, -2);

  // The typed form the driver dumps: fields in order, unset texts as null, controller a number.
  nlohmann::ordered_json json = game->ToJson();
  EXPECT_EQ(json.begin().key(), "gid");
  EXPECT_EQ(json["gid"], "12");
  EXPECT_EQ(json["controller"], 4);
  EXPECT_TRUE(json["color_count"].is_null());
  // Unset fields are still written, so the size stays the same however few keys the record had.
  EXPECT_EQ(json.size(), 16u);
}

TEST(MapDataManager, RefusesMalformedRecordsWithoutCachingThem) {
  struct Case {
    const char* text;
    const char* why;
  };
  // 4294967296 is 2 to the power 32 and would turn into 0 if it were cut to 32 bits, so it must be
  // refused. A null controller is refused too, although null is fine for pos_x.
  const Case cases[] = {
      {"{\"gid\": \"1\", ", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {"\"map\"", "not a JSON object"},
      {R"({"controller": "four"})", "controller"},
      {R"({"controller": 1.5})", "controller"},
      {R"({"controller": 4294967296})", "controller"},
      {R"({"controller": true})", "controller"},
      {R"({"controller": null})", "controller"},
      {R"({"balls": [30]})", "balls"},
      {R"({"map_data": {"rows": 3}})", "map_data"},
      {R"({"gid": false})", "gid"},
  };
  records_test::Sandbox box("maps-malformed");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    box.WriteAsset("MapData/map_7", c.text);
    // A new capture for each case, so a message from an earlier case cannot satisfy the checks.
    engine::LogCapture log;
    EXPECT_EQ(Maps().GetMapData(7), nullptr);
    EXPECT_TRUE(log.Contains("MapData/map_7")) << "the refusal names the record";
    EXPECT_TRUE(log.Contains(c.why));
  }
  // Nothing was cached: once the record is mended it is read.
  box.WriteAsset("MapData/map_7", R"({"gid": "7", "controller": 2})");
  auto game = Maps().GetMapData(7);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->controller, 2);
}

TEST(MapDataManager, KeepsEachRecordOnceAndLooksUpMissingOnesAgain) {
  records_test::Sandbox box("maps-cache");
  // Without the packaged assets, stage 500 is certain to be missing until this test writes it.
  box.OnlyOwnAssets();
  box.WriteAsset("MapData/map_1", R"({"gid": "1", "controller": 1})");
  auto first = Maps().GetMapData(1);
  box.WriteAsset("MapData/map_1", R"({"gid": "1", "controller": 3})");
  // Compares the pointers, not the contents: a second read of the file would give a different
  // object.
  EXPECT_EQ(Maps().GetMapData(1), first) << "the same shared record, read once";
  EXPECT_EQ(first->controller, 1);

  EXPECT_EQ(Maps().GetMapData(500), nullptr);
  box.WriteAsset("MapData/map_500", R"({"gid": "500"})");
  EXPECT_NE(Maps().GetMapData(500), nullptr) << "a missing record is not remembered as missing";
  EXPECT_EQ(Maps().GetMapData(-1), nullptr);
}

TEST(MapDataManager, StageCountIsANonNegativeIntegerOrNone) {
  records_test::Sandbox box("maps-count");
  box.OnlyOwnAssets();
  EXPECT_EQ(Maps().GetMaxStage(), 0) << "missing";
  // One error is expected in every round, which also shows that a refused count is not remembered:
  // otherwise the second round would log nothing.
  for (const char* bad : {"sixty", "-3", "99999999999", "", "6 0", "12.5"}) {
    SCOPED_TRACE(bad);
    box.WriteAsset("MapData/maxstage", bad);
    engine::LogCapture log;
    EXPECT_EQ(Maps().MaxLevel(), 0);
    EXPECT_EQ(log.CountErrors(), 1);
  }
  box.WriteAsset("MapData/maxstage", "  64\n");
  EXPECT_EQ(Maps().GetMaxStage(), 64);
  box.WriteAsset("MapData/maxstage", "10");
  // The count was read through GetMaxStage and is kept for MaxLevel as well, so the new text has
  // no effect.
  EXPECT_EQ(Maps().MaxLevel(), 64) << "read once";
}

TEST(MapDataManager, EveryShippedStageLoads) {
  records_test::Sandbox box("maps-shipped");
  // Replaces the roots set by the sandbox, so only packaged files can answer.
  engine::Resources::SetRoots({BS_ASSETS_DIR});
  engine::LogCapture log;
  const int count = Maps().GetMaxStage();
  ASSERT_GE(count, 60);
  std::set<int> modes;
  for (int level = 1; level <= count; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    auto game = Maps().GetMapData(level);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gid, std::to_string(level));
    EXPECT_GE(game->controller, 1);
    EXPECT_LE(game->controller, 5);
    for (const auto* text : {&game->balls, &game->map_data, &game->color_count, &game->pot_count,
                             &game->star_point_1, &game->star_point_2, &game->star_point_3,
                             &game->cluster_count})
      EXPECT_TRUE(text->has_value());
    // The endless refill moves the rows by the layout's height: an odd height would shift the offset rows.
    if (game->controller == 3) {
      const std::string& map = game->map_data.value_or("");
      // Rows are separated by slashes, so there is one more row than slashes: three slashes mean
      // four rows, which passes.
      EXPECT_EQ((std::count(map.begin(), map.end(), '/') + 1) % 2, 0) << "an endless layout has an even number of rows";
    }
    modes.insert(game->controller);
  }
  EXPECT_EQ(modes.size(), 5u) << "every game mode is played somewhere";
  // The stage count must be exact: no stage may follow the last one.
  EXPECT_EQ(Maps().GetMapData(count + 1), nullptr);
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST(MapDataManager, TheShippedSetPassesTheAuthoringCheck) {
  // The authoring tool checks what loading alone cannot: the map grammar, goals that can be met,
  // complete honey-chip rings, the level ties of tutorials and insects, and the set's coverage.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string tool = std::string(BS_TEST_SOURCE_DIR) + "/../tools/stagetool.py";
  // The quotes keep paths with blanks in one piece. The tool's output is thrown away, so the
  // failure message names the command to run by hand.
  const std::string cmd = "python3 '" + tool + "' check '" + std::string(BS_ASSETS_DIR) + "/MapData' > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run: python3 tools/stagetool.py check";
}
