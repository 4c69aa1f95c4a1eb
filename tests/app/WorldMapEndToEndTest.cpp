// The world map through the game binary: start-up reaches the map, the level buttons show the
// player's progress, a locked level's button does nothing and an open one starts its stage.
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

/// A run from start-up (no --level) with a data folder of its own, holding `prefs` when given.
struct MapRun {
  fs::path dir;
  explicit MapRun(const std::string& name, const json& prefs = nullptr) : dir(testrun::TempDir(name)) {
    if (prefs.is_null()) return;
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << json{{"format", 1}, {"values", prefs}}.dump();
  }
  ~MapRun() { fs::remove_all(dir); }
  testrun::Result Run(const std::string& script) const {
    return testrun::Run(script, "--seed 5 --data-dir '" + (dir / "data").string() + "'", dir);
  }
};

/// The `find` lines of a run by the name asked for.
std::map<std::string, json> Finds(const testrun::Result& r) {
  std::map<std::string, json> out;
  for (const json& j : r.json())
    if (j.contains("find")) out[j["find"].get<std::string>()] = j;
  return out;
}

/// The player's record with `gid` cleared and the stars per level, as the preference value.
json RecordWith(int gid, const std::map<int, int>& stars) {
  json games = json::object();
  for (auto [level, n] : stars) games[std::to_string(level)] = {{"gid", level}, {"best_score", 1000}, {"star_point", n}};
  json record{{"Honey", 0}, {"GID", gid}, {"UserGame", games}};
  return {{"type", "string"}, {"value", record.dump()}};
}

// A fresh player: level 1 is open and level 2 locked; tapping level 2 leaves the map as it is, tapping
// level 1 switches to play with level 1.
TEST(WorldMapEndToEnd, AFreshPlayerStartsLevelOneFromTheMap) {
  MapRun run("worldmap-fresh");
  auto r = run.Run(
      "until WorldMap 5\nwait 0.6\ntap-object Panel_DailyBonus/Btn_Collect\nwait 0.2\n"
      "find Btn_Level_1\nfind Btn_Level_2\nfind Btn_Option\n"
      "tap-object Btn_Level_2\nwait 0.5\ndump\n"
      "tap-object Btn_Level_1\nuntil GamePlay 3\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<json> untils;
  for (const json& j : r.json())
    if (j.contains("until")) untils.push_back(j);
  ASSERT_EQ(untils.size(), 2u);
  EXPECT_TRUE(untils[0]["reached"]) << "start-up reaches the world map";
  EXPECT_TRUE(untils[1]["reached"]) << "level 1 leads to play";

  auto finds = Finds(r);
  EXPECT_EQ(finds["Btn_Level_1"]["active"], true);
  EXPECT_EQ(finds["Btn_Level_1"]["interactable"], true);
  EXPECT_EQ(finds["Btn_Level_1"]["text"], "1");
  EXPECT_EQ(finds["Btn_Level_2"]["interactable"], false);
  EXPECT_EQ(finds["Btn_Level_2"]["text"], "2");
  // The options gear at the upper right of the map.
  EXPECT_EQ(finds["Btn_Option"]["active"], true);
  EXPECT_GT(finds["Btn_Option"]["x"].get<double>(), 500);
  EXPECT_LT(finds["Btn_Option"]["y"].get<double>(), 100);

  auto dumps = testrun::Dumps(r);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "WorldMap");
  EXPECT_EQ(dumps[0]["level"], nullptr) << "the locked level set nothing";
  EXPECT_EQ(dumps[1]["scene"], "GamePlay");
  EXPECT_EQ(dumps[1]["level"], 1);
}

// A player who cleared levels 1 to 3 with 3, 2 and 1 stars: level 4 is open and 5 locked, and each
// cleared level shows the mark of its stars and no other.
TEST(WorldMapEndToEnd, APlantedRecordOpensTheNextLevelAndShowsItsStars) {
  MapRun run("worldmap-record", json{{testrun::kUserRecordKey, RecordWith(3, {{1, 3}, {2, 2}, {3, 1}})}});
  const std::vector<std::string> marks = {"Btn_Level_1/Img_Star_3", "Btn_Level_1/Img_Star_1", "Btn_Level_2/Img_Star_2",
                                          "Btn_Level_3/Img_Star_1", "Btn_Level_4/Img_Star_1"};
  std::string script = "until WorldMap 5\nwait 0.2\nfind Btn_Level_4\nfind Btn_Level_5\n";
  for (const std::string& m : marks) script += "find " + m + "\n";
  auto r = run.Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto finds = Finds(r);
  EXPECT_EQ(finds["Btn_Level_4"]["interactable"], true);
  EXPECT_EQ(finds["Btn_Level_5"]["interactable"], false);
  EXPECT_EQ(finds["Btn_Level_1/Img_Star_3"]["active"], true);
  EXPECT_EQ(finds["Btn_Level_1/Img_Star_1"]["active"], false);
  EXPECT_EQ(finds["Btn_Level_2/Img_Star_2"]["active"], true);
  EXPECT_EQ(finds["Btn_Level_3/Img_Star_1"]["active"], true);
  EXPECT_EQ(finds["Btn_Level_4/Img_Star_1"]["active"], false) << "level 4 has no result yet";
}

}  // namespace
