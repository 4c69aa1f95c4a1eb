#include <gtest/gtest.h>

#include "Run.h"

namespace {
std::string DataArg(const std::filesystem::path& dir) { return "--data-dir '" + (dir / "data").string() + "'"; }
}  // namespace

TEST(GameBinary, LevelOptionLoadsTheStageRecordIntoDump) {
  auto dir = testrun::TempDir("level");
  auto r = testrun::Run("dump\n", DataArg(dir) + " --level 3", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = r.json().at(0);
  EXPECT_EQ(d["level"], 3);
  ASSERT_TRUE(d["stage"].is_object());
  EXPECT_EQ(d["stage"]["gid"], "3");
  EXPECT_TRUE(d["stage"]["controller"].is_number_integer());
  EXPECT_TRUE(d["mode"].is_string());
  EXPECT_EQ(d["scene"], "GamePlay");
  // The built board: rows top to bottom, twelve cells each, bubble names where the map places them.
  ASSERT_TRUE(d["board"].is_array());
  ASSERT_FALSE(d["board"].empty());
  int bubbles = 0;
  for (auto& row : d["board"]) {
    EXPECT_EQ(row.size(), 12u);
    for (auto& cell : row) bubbles += !cell.get<std::string>().empty();
  }
  EXPECT_GT(bubbles, 10);
  std::filesystem::remove_all(dir);
}

TEST(GameBinary, PlayersRecordSurvivesTwoRunsOnOneDataFolder) {
  auto dir = testrun::TempDir("record");
  std::filesystem::create_directories(dir / "data");
  // A record the player earned in an earlier run.
  nlohmann::json record = {{"Honey", 1234}, {"LastLevel", 7}};
  nlohmann::json prefs = {{"format", 1},
                          {"values", {{"sbuncbxxfx", {{"type", "string"}, {"value", record.dump()}}}}}};
  { std::ofstream(dir / "data" / "prefs.json") << prefs.dump(); }
  for (int run = 0; run < 2; ++run) {
    auto r = testrun::Run("wait 0.2\nprefs\n", DataArg(dir), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto p = r.json().at(0);
    ASSERT_TRUE(p.contains("sbuncbxxfx")) << p.dump();
    auto saved = nlohmann::json::parse(p["sbuncbxxfx"].get<std::string>());
    EXPECT_EQ(saved["Honey"], 1234) << "run " << run;
    EXPECT_EQ(saved["LastLevel"], 7) << "run " << run;
  }
  std::filesystem::remove_all(dir);
}

TEST(GameBinary, MalformedStageRecordFromAssetsIsRefusedWithoutACrash) {
  auto dir = testrun::TempDir("badstage");
  std::filesystem::create_directories(dir / "assets" / "MapData");
  { std::ofstream(dir / "assets" / "MapData" / "map_2") << "{\"gid\": \"2\", \"controller\": \"four\", \"balls\": "; }
  auto r = testrun::Run("wait 0.1\ndump\n", DataArg(dir) + " --assets '" + (dir / "assets").string() + "' --level 2",
                        dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = r.json().at(0);
  EXPECT_EQ(d["level"], 2);
  EXPECT_TRUE(d["stage"].is_null());
  EXPECT_TRUE(d["board"].is_null() || d["board"].empty()) << d["board"].dump();
  EXPECT_NE(r.err.find("level 2 has no readable stage record"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}
