// The game's main road through the binary, as a player takes it: the splash, the world map, level 1
// chosen on the map, cleared, the clear popup, back to the map; then a second start of the game finds
// the stars on the map and the next level open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "PlayerRecord.h"
#include "Run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testrun::Row;

// Level 1 of the test's own: two greens in row 0 and a bee hanging from the left one; one green ball.
// The straight shot pops the greens and frees the bee: 560 points, two stars.
json OneShotStage() {
  return {{"gid", "1"},
          {"balls", "1"},
          {"map_data", Row({"", "", "", "", "", "N1", "N1", "", "", "", "", ""}) + "/" +
                           Row({"", "", "", "", "R1:Q1", "", "", "", "", "", ""})},
          {"cluster_count", "0"},
          {"color_count", "N1:100"},
          {"pot_count", "1,1"},
          {"controller", 1},
          {"star_point_1", "50"},
          {"star_point_2", "400"},
          {"star_point_3", "1000"}};
}

struct Game {
  fs::path dir = testrun::TempDir("main-road");
  Game() {
    fs::create_directories(dir / "assets" / "MapData");
    std::ofstream(dir / "assets" / "MapData" / "map_1") << OneShotStage().dump();
    // Level 1's tutorial is seen already.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json")
        << json{{"format", 1}, {"values", {{"1tut", testrun::IntPref(1)}}}}.dump();
  }
  ~Game() { fs::remove_all(dir); }
  testrun::Result Run(const std::string& script) const {
    return testrun::Run(script,
                        "--seed 5 --assets '" + (dir / "assets").string() + "' --data-dir '" + (dir / "data").string() + "'",
                        dir);
  }
};

std::map<std::string, json> Answers(const testrun::Result& r, const char* kind) {
  std::map<std::string, json> out;
  for (const json& j : r.json())
    if (j.contains(kind)) out[j[kind].get<std::string>()] = j;
  return out;
}

}  // namespace

TEST(MainRoad, LevelOneClearedFromTheMapKeepsItsStarsForTheNextStart) {
  Game game;
  auto first = game.Run(
      "until WorldMap 5\nwait 0.6\ntap-object Panel_DailyBonus/Btn_Collect\nwait 0.2\ntap-object Btn_Level_1\nuntil GamePlay 3\n"
      "until STATE_READY 5\nwait 1\nshoot-at 0 0\nuntil Completed 10\nwait 2.5\n"
      "find Popup_Completed/Popup_Title\nfind Popup_Completed/Score/Text_Score\n"
      "tap-object Popup_Completed/Btn_Close\nuntil WorldMap 3\nwait 0.2\ndump\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  auto untils = Answers(first, "until");
  for (const char* at : {"WorldMap", "GamePlay", "STATE_READY", "Completed"}) EXPECT_TRUE(untils[at]["reached"]) << at;
  auto finds = Answers(first, "find");
  EXPECT_EQ(finds["Popup_Completed/Popup_Title"]["text"], "Level 1");
  EXPECT_EQ(finds["Popup_Completed/Score/Text_Score"]["text"], "560");
  auto dumps = testrun::Dumps(first);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["scene"], "WorldMap");
  EXPECT_EQ(dumps[0]["popup"], "None");

  // A new start of the game: the map shows level 1's two stars and opens level 2.
  auto second = game.Run(
      "until WorldMap 5\nwait 0.2\nfind Btn_Level_1/Img_Star_2\nfind Btn_Level_1/Img_Star_3\nfind Btn_Level_2\n"
      "find Btn_Level_3\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  auto marks = Answers(second, "find");
  EXPECT_EQ(marks["Btn_Level_1/Img_Star_2"]["active"], true);
  EXPECT_EQ(marks["Btn_Level_1/Img_Star_3"]["active"], false);
  EXPECT_EQ(marks["Btn_Level_2"]["interactable"], true);
  EXPECT_EQ(marks["Btn_Level_3"]["interactable"], false);
}
