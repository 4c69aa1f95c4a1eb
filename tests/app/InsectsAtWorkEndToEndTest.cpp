// The insects at work through the game binary's script driver: each stage pops one insect marker with
// its first straight shot, then plays turns that pop nothing, and reads what the insect does in `dump`.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Run.h"

namespace {

using nlohmann::json;
using testrun::Dumps;

// A red holding a bee keeps the stage open; a purple pair carries the marker where the straight purple
// shot lands beside it; one bubble of each colour stays; reds hang down the right edge to row 3.
json Record(const std::string& marker, int level) {
  const std::string rows[] = {"N3,0,N1,N2,0,N2:" + marker + ",N2,0,N4,0,0,N3", "R1:Q1,0,0,0,0,0,0,0,0,0,N3",
                              "0,0,0,0,0,0,0,0,0,0,N3,0", "0,0,0,0,0,0,0,0,0,0,N3"};
  std::string map;
  for (const std::string& r : rows) map += (map.empty() ? "" : "/") + r;
  return {{"gid", std::to_string(level)}, {"balls", "12"},       {"map_data", map},
          {"cluster_count", "0"},         {"color_count", "N2:100"}, {"pot_count", "1,1"},
          {"controller", 1},              {"star_point_1", "10"},    {"star_point_2", "20"},
          {"star_point_3", "30"}};
}

// The stage starts, the marker's group pops, and the dump after it.
const char* kPopTheMarker = "until STATE_READY 5\nwait 1\nshoot-at 0 0\nwait 1.5\ndump\n";
// Turns that pop nothing, each followed by a dump.
const char* kQuietCells[] = {"1 1", "7 0", "9 3", "3 2", "6 2", "9 0"};
std::string QuietTurns(int n, double wait = 1.5) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string("tap-cell ") + kQuietCells[i] + "\nwait " + std::to_string(wait) + "\ndump\n";
  return out;
}

std::string Cell(const json& d, size_t x, size_t y) {
  const json& board = d["board"];
  return y < board.size() ? board[y][x].get<std::string>() : std::string();
}

// A screenshot file of its own for a test, and the check that it was written with a picture in it.
std::filesystem::path ShotPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("bs-" + name + "-" + std::to_string(::getpid()) + ".png");
}
void ExpectScreenshot(const std::filesystem::path& shot) {
  ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  std::filesystem::remove(shot);
}

struct Played {
  testrun::StagePlay play;
  testrun::Result result;
  std::vector<json> dumps;
  Played(const std::string& name, const std::string& marker, const std::string& script, int level = 9)
      : play("work-" + name, level, Record(marker, level)), result(play.Run(script)), dumps(Dumps(result)) {}
};

}  // namespace

// Ants carry pots 1 and 5 away at once and hold them there through the turn that brought them and three
// more; the fourth after it brings the pots home and the ants leave.
TEST(InsectsAtWork, AntsHoldTheOuterPotsAwayForFourTurns) {
  const auto shot = ShotPath("ants");
  Played r("ants", "O3", std::string(kPopTheMarker) + "screenshot " + shot.string() + "\n" + QuietTurns(5));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  ExpectScreenshot(shot);
  ASSERT_EQ(r.dumps.size(), 6u);
  const json home = r.dumps.back()["pots"];
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.dumps[i]["insects"][0]["count"], 3 - i);
    EXPECT_LT(r.dumps[i]["pots"][0][0].get<double>(), home[0][0].get<double>() - 5);
    EXPECT_GT(r.dumps[i]["pots"][4][0].get<double>(), home[4][0].get<double>() + 5);
    EXPECT_EQ(r.dumps[i]["pots"][2], home[2]);
  }
  EXPECT_EQ(r.dumps[4]["insects"], json::array());
  EXPECT_EQ(r.dumps[4]["flags"]["isAnt"], false);
}

// A cicada narrows the cannon to one side at once and gives it back when it leaves after four turns.
TEST(InsectsAtWork, ACicadaNarrowsTheAimUntilItLeaves) {
  Played r("cicada", "O9", std::string(kPopTheMarker) + QuietTurns(4));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  ASSERT_EQ(r.dumps.size(), 5u);
  const json narrowed = r.dumps[0]["aim"];
  EXPECT_TRUE(narrowed == json::parse("[1.0, 300.0]") || narrowed == json::parse("[60.0, 359.0]")) << narrowed;
  for (int i = 1; i < 4; ++i) EXPECT_EQ(r.dumps[i]["aim"], narrowed) << i;
  EXPECT_EQ(r.dumps[4]["aim"], json::parse("[60.0, 300.0]"));
  EXPECT_EQ(r.dumps[4]["flags"]["isCicada"], false);
}

// A flybug on the swap control refuses the swap (the game stays ready) until it leaves on the fifth turn
// after its own.
TEST(InsectsAtWork, AFlybugRefusesTheSwapForFiveTurns) {
  Played r("flybug", "O6",
        std::string(kPopTheMarker) + "tap-object Translate_Bubble\nwait 0.5\ndump\n" + QuietTurns(5, 1.6));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  ASSERT_EQ(r.dumps.size(), 7u);
  EXPECT_EQ(r.dumps[0]["flags"]["isFlybug"], true);
  EXPECT_EQ(r.dumps[1]["state"], "STATE_READY");
  EXPECT_EQ(r.dumps[1]["ready"], r.dumps[0]["ready"]);
  EXPECT_EQ(r.dumps[1]["next"], r.dumps[0]["next"]);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(r.dumps[i]["flags"]["isFlybug"], true) << i;
  EXPECT_EQ(r.dumps[6]["flags"]["isFlybug"], false);
}

// Mosquitoes settle on the plain bubbles of the lower rows and turn their hosts into black blocks on
// their fourth turn.
TEST(InsectsAtWork, MosquitoesSpoilTheirHostsOnTheirFourthTurn) {
  const auto shot = ShotPath("mosquito");
  Played r("mosquito", "O11", std::string(kPopTheMarker) + "wait 2\nscreenshot " + shot.string() + "\n" + QuietTurns(4));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  ExpectScreenshot(shot);
  ASSERT_EQ(r.dumps.size(), 5u);
  const json riders = r.dumps[0]["riders"];
  ASSERT_FALSE(riders.empty());
  for (const json& rider : riders) {
    EXPECT_EQ(rider[2], "Mosquito");
    EXPECT_EQ(rider[3], 4);
    EXPECT_GE(rider[1].get<int>(), 2);
  }
  for (const json& rider : riders) {
    const size_t x = rider[0], y = rider[1];
    EXPECT_NE(Cell(r.dumps[3], x, y), "O41:O41") << "not before its fourth turn";
    EXPECT_EQ(Cell(r.dumps[4], x, y), "O41:O41");
  }
}

// A dung beetle covers both shooter bubbles with dung after its 3 s arrival, for five turns.
TEST(InsectsAtWork, DungCoversTheShooterForFiveTurns) {
  const auto shot = ShotPath("dung");
  Played r("dung", "O15",
           std::string(kPopTheMarker) + "wait 3\ndump\nscreenshot " + shot.string() + "\n" + QuietTurns(5, 2.0));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  ExpectScreenshot(shot);
  ASSERT_EQ(r.dumps.size(), 7u);
  EXPECT_EQ(r.dumps[0]["flags"]["isDungBeetle_Animationing"], true);
  EXPECT_EQ(r.dumps[1]["flags"]["isDungBeetle"], true);
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(r.dumps[i]["shooter"][0], "Bubble_Dung") << i;
    EXPECT_EQ(r.dumps[i]["shooter"][1], "Bubble_Dung") << i;
  }
  EXPECT_EQ(r.dumps[6]["flags"]["isDungBeetle"], false);
  EXPECT_NE(r.dumps[6]["shooter"][0], "Bubble_Dung");
}

// A stick insect takes its marker's row, lets the end of its own turn pass, then spends a move at each
// turn end.
TEST(InsectsAtWork, AStickInsectHoldsARowAndSpendsItsMoves) {
  const auto shot = ShotPath("stick");
  Played r("stick", "O17", std::string(kPopTheMarker) + "screenshot " + shot.string() + "\n" + QuietTurns(3));
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  ExpectScreenshot(shot);
  ASSERT_EQ(r.dumps.size(), 4u);
  ASSERT_EQ(r.dumps[0]["bugs"].size(), 1u);
  EXPECT_EQ(r.dumps[0]["bugs"][0]["line"], 0);
  EXPECT_EQ(r.dumps[0]["bugs"][0]["moves"], 3);
  EXPECT_EQ(r.dumps[0]["flags"]["InsectBug_Count"], 1);
  EXPECT_EQ(r.dumps[1]["bugs"][0]["moves"], 2);
  EXPECT_EQ(r.dumps[2]["bugs"][0]["moves"], 1);
  EXPECT_EQ(r.dumps[3]["bugs"][0]["moves"], 0);
  EXPECT_LE(r.dumps[3]["bugs"][0]["line"].get<int>(), 3);
}

// From level 40 a spider keeps its marked bubble and webs the group around it instead of popping it.
TEST(InsectsAtWork, ASpiderWebsItsNeighbours) {
  const auto shot = ShotPath("spider");
  // Level 42: above 40, and without a tutorial of its own.
  Played r("spider", "O7", std::string(kPopTheMarker) + "screenshot " + shot.string() + "\n", 42);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  ASSERT_EQ(r.dumps.size(), 1u);
  const json& d = r.dumps[0];
  ASSERT_EQ(d["spiders"].size(), 1u);
  EXPECT_EQ(d["spiders"][0]["cell"], json::parse("[5, 0]"));
  EXPECT_EQ(Cell(d, 5, 0), "Spider:O7");
  EXPECT_EQ(Cell(d, 6, 0), "Spider_Arround");
  EXPECT_EQ(Cell(d, 5, 1), "Spider_Arround");
  EXPECT_EQ(d["state"], "STATE_READY");
  ExpectScreenshot(shot);
}
