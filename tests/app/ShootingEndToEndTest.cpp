// Plays shots on a stage of its own through the game binary's script driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Run.h"

namespace {

namespace fs = std::filesystem;

// Three full rows of alternating colours (nothing pops yet), a level without a tutorial.
constexpr int kLevel = 9;
const char* kMap =
    "N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3,N4/N2,N3,N4,N1,N2,N3,N4,N1,N2,N3,N4/N3,N4,N1,N2,N3,N4,N1,N2,N3,N4,N1,N2";

struct Play {
  fs::path dir;
  explicit Play(const std::string& name, int balls = 10) : dir(testrun::TempDir("shoot-" + name)) {
    fs::create_directories(dir / "assets" / "MapData");
    nlohmann::json stage = {{"gid", std::to_string(kLevel)}, {"balls", std::to_string(balls)},
                            {"map_data", kMap},           {"cluster_count", "0"},
                            {"color_count", "N1:25,N2:25,N3:25,N4:25"},
                            {"pot_count", "1"},           {"controller", 1},
                            {"star_point_1", "100"},      {"star_point_2", "200"},
                            {"star_point_3", "300"}};
    std::ofstream(dir / "assets" / "MapData" / ("map_" + std::to_string(kLevel))) << stage.dump();
  }
  ~Play() { fs::remove_all(dir); }
  testrun::Result Run(const std::string& script) {
    return testrun::Run(script, "--level " + std::to_string(kLevel) + " --seed 5 --assets '" + (dir / "assets").string() +
                                    "' --data-dir '" + (dir / "data").string() + "'",
                        dir);
  }
};

int Placed(const nlohmann::json& board) {
  int n = 0;
  for (const auto& row : board)
    for (const auto& cell : row) n += !cell.get<std::string>().empty();
  return n;
}

}  // namespace

// The stage starts, slides into place and waits for a shot with both bubbles in the queue.
TEST(Shooting, AStageStartsAndWaitsForTheShot) {
  Play play("start");
  auto r = play.Run("dump\nuntil STATE_READY 5\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[0]["state"], "STATE_START");
  EXPECT_TRUE(j[1]["reached"]);
  EXPECT_GT(j[1]["t"].get<double>(), 1.0);  // the opening scroll waits a second
  EXPECT_EQ(j[2]["state"], "STATE_READY");
  EXPECT_EQ(j[2]["balls"], 10);
  EXPECT_TRUE(j[2]["ready"].is_string());
  EXPECT_TRUE(j[2]["next"].is_string());
}

// A shot straight up from either zone passes between the two middle bubbles of row 2 and snaps into
// the cell below them (column 5 of row 3); the count drops, the next bubble moves in, play goes on.
TEST(Shooting, AStraightShotLandsInTheCellTheGeometryGivesFromEitherZone) {
  for (const char* target : {"0 0", "0 -4.5"}) {
    SCOPED_TRACE(target);
    Play play("straight");
    auto r = play.Run(std::string("until STATE_READY 5\nwait 1\ndump\nshoot-at ") + target + "\ndump\nuntil STATE_READY 5\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = r.json();
    ASSERT_EQ(j.size(), 5u);
    const auto& before = j[1];
    const auto& after = j[4];
    EXPECT_EQ(j[2]["state"], "STATE_SHOOT");
    EXPECT_TRUE(j[3]["reached"]);
    EXPECT_EQ(after["board"][3][5], before["ready"]);
    EXPECT_EQ(Placed(after["board"]), Placed(before["board"]) + 1);
    EXPECT_EQ(after["balls"], 9);
    EXPECT_EQ(after["ready"], before["next"]);
    EXPECT_TRUE(after["next"].is_string());
  }
}

// Aimed at the right wall, the shot bounces once and lands on the board (its straight line would
// leave the board far to the right).
TEST(Shooting, ABankShotBouncesOffTheWallOntoTheBoard) {
  Play play("bank");
  auto r = play.Run("until STATE_READY 5\nwait 1\ndump\nshoot-at 2.85 -1\nuntil STATE_READY 5\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  ASSERT_EQ(j.size(), 4u);
  const auto& before = j[1]["board"];
  const auto& after = j[3]["board"];
  ASSERT_EQ(Placed(after), Placed(before) + 1);
  int landedX = -1, landedY = -1;
  for (size_t y = 0; y < after.size(); ++y)
    for (size_t x = 0; x < after[y].size(); ++x)
      if ((y >= before.size() || before[y][x].get<std::string>().empty()) && !after[y][x].get<std::string>().empty()) {
        landedX = int(x);
        landedY = int(y);
      }
  EXPECT_GE(landedY, 3);
  EXPECT_GE(landedX, 0);
  EXPECT_LE(landedX, 9);
  EXPECT_EQ(j[3]["balls"], 9);
}

// The swap control trades the ready and the next bubble; with a single ball there is nothing to swap.
TEST(Shooting, TheSwapTradesTheTwoBubblesAndIsRefusedAtOneBall) {
  {
    Play play("swap");
    auto r = play.Run("until STATE_READY 5\nwait 1\ndump\ntap-object Translate_Bubble\nwait 0.3\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = r.json();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[2]["ready"], j[1]["next"]);
    EXPECT_EQ(j[2]["next"], j[1]["ready"]);
    EXPECT_EQ(j[2]["state"], "STATE_READY");
    EXPECT_EQ(j[2]["balls"], 10);
  }
  {
    Play play("swap-one", 1);
    auto r = play.Run("until STATE_READY 5\nwait 1\ndump\ntap-object Translate_Bubble\nwait 0.3\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = r.json();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_TRUE(j[1]["next"].is_null());
    EXPECT_EQ(j[2]["ready"], j[1]["ready"]);
    EXPECT_EQ(j[2]["state"], "STATE_READY");
  }
}

// Scripts reach controls and cells by name: an unknown name stops the script.
TEST(Shooting, FindAndTapObjectReportNamedObjects) {
  Play play("find");
  auto r = play.Run("until STATE_READY 5\nwait 1\nfind Translate_Bubble\nfind Nothing_Here\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[1]["find"], "Translate_Bubble");
  EXPECT_TRUE(j[1]["active"]);
  EXPECT_GT(j[1]["y"].get<double>(), 800.0);  // at the bottom of the play area
  EXPECT_TRUE(j[2]["active"].is_null());
  auto bad = play.Run("tap-object Nothing_Here\n");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("script:1:"), std::string::npos);
}
