// Pops, drops and scrolls through the game binary's script driver, on stage records of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 9;  // a level without a tutorial

struct Stage {
  std::string map;
  int controller = 1;
  std::string balls = "10";
  std::string colours = "N1:100";  // the queue draws green
  std::string goal = "1";
};

struct Play {
  fs::path dir;
  explicit Play(const std::string& name, const Stage& s) : dir(testrun::TempDir("pop-" + name)) {
    fs::create_directories(dir / "assets" / "MapData");
    nlohmann::json stage = {{"gid", std::to_string(kLevel)}, {"balls", s.balls},    {"map_data", s.map},
                            {"cluster_count", "0"},          {"color_count", s.colours}, {"pot_count", s.goal},
                            {"controller", s.controller},    {"star_point_1", "100"},    {"star_point_2", "200"},
                            {"star_point_3", "300"}};
    std::ofstream(dir / "assets" / "MapData" / ("map_" + std::to_string(kLevel))) << stage.dump();
  }
  ~Play() { fs::remove_all(dir); }
  testrun::Result Run(const std::string& script, int level = kLevel) {
    return testrun::Run(script, "--level " + std::to_string(level) + " --seed 5 --assets '" +
                                    (dir / "assets").string() + "' --data-dir '" + (dir / "data").string() + "'",
                        dir);
  }
};

// One row string of `n` cells from a list of codes ("" for an empty cell).
std::string Row(std::initializer_list<const char*> cells) {
  std::string out;
  for (const char* c : cells) out += (out.empty() ? "" : ",") + std::string(*c ? c : "0");
  return out;
}

std::vector<std::string> BoardRow(const nlohmann::json& board, size_t y) {
  std::vector<std::string> out;
  if (y >= board.size()) return out;
  for (const auto& cell : board[y]) out.push_back(cell.get<std::string>());
  return out;
}

bool RowEmpty(const nlohmann::json& board, size_t y) {
  for (const auto& c : BoardRow(board, y))
    if (!c.empty()) return false;
  return true;
}

// Row 0: four red, a gap, two green, five red; row 1: one red hanging from the gap's right neighbour.
// A straight shot passes between the two greens and lands below them (column 5 of row 1).
Stage PopStage() {
  Stage s;
  s.map = Row({"N3", "N3", "N3", "N3", "", "N1", "N1", "N3", "N3", "N3", "N3", "N3"}) + "/" +
          Row({"", "", "", "", "N3", "", "", "", "", "", ""});
  return s;
}

}  // namespace

// A green shot beside two greens pops the three, and the red that hung only from them falls into a pot;
// the board is left with row 0's reds, and nothing is pending once everything has landed.
TEST(Popping, AShotBesideTwoOfItsColourPopsThreeAndDropsWhatHungFromThem) {
  Play play("three", PopStage());
  auto r = play.Run("until STATE_READY 5\nwait 1\ndump\nshoot-at 0 0\nwait 1\ndump\nwait 4\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  ASSERT_EQ(j.size(), 4u);
  EXPECT_EQ(j[1]["ready"], "Green_Bubble");
  const auto& after = j[3];
  EXPECT_EQ(BoardRow(after["board"], 0), (std::vector<std::string>{"Red_Bubble", "Red_Bubble", "Red_Bubble", "Red_Bubble",
                                                                   "", "", "", "Red_Bubble", "Red_Bubble", "Red_Bubble",
                                                                   "Red_Bubble", "Red_Bubble"}));
  EXPECT_TRUE(RowEmpty(after["board"], 1));
  EXPECT_EQ(after["pending"], 0);
  EXPECT_EQ(after["state"], "STATE_READY");
  EXPECT_EQ(after["combo"]["count"], 1);
  // Three pops score 20 each; the falling red scores its pot on top.
  EXPECT_GE(j[2]["score"].get<int>(), 60);
  EXPECT_GT(after["score"].get<int>(), 60 + 100);
  EXPECT_EQ(after["balls"], 9);
}

// A green shot that touches a single green pops nothing: the board only gains the shot, combo stays 0.
TEST(Popping, AShotBesideOneOfItsColourChangesNothingElse) {
  Stage s = PopStage();
  s.map = Row({"N3", "N3", "N3", "N3", "", "N1", "N3", "N3", "N3", "N3", "N3", "N3"}) + "/" +
          Row({"", "", "", "", "N3", "", "", "", "", "", ""});
  Play play("one", s);
  auto r = play.Run("until STATE_READY 5\nwait 1\nshoot-at 0 0\nuntil STATE_READY 5\nwait 0.5\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  ASSERT_EQ(j.size(), 3u);
  const auto& after = j[2];
  EXPECT_EQ(BoardRow(after["board"], 1)[5], "Green_Bubble");
  EXPECT_EQ(BoardRow(after["board"], 1)[4], "Red_Bubble");
  EXPECT_EQ(after["score"], 0);
  EXPECT_EQ(after["combo"]["count"], 0);
  EXPECT_EQ(after["pending"], 0);
}

// A board of 12 rows slides so that its lowest row stands at its fixed height: T(11) = 1.2075.
TEST(Popping, ATallBoardScrollsToItsLowestRow) {
  Stage s;
  std::string rows;
  for (int y = 0; y < 12; ++y) {
    rows += y ? "/" : "";
    rows += y % 2 ? Row({"N3", "N2", "N3", "N2", "N3", "N2", "N3", "N2", "N3", "N2", "N3"})
                  : Row({"N2", "N3", "N2", "N3", "N2", "N3", "N2", "N3", "N2", "N3", "N2", "N3"});
  }
  s.map = rows;
  Play play("tall", s);
  auto r = play.Run("until STATE_READY 5\nwait 1\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  ASSERT_EQ(j.size(), 2u);
  EXPECT_NEAR(j[1]["scroll"].get<double>(), 1.2075, 1e-4);
}

// Endless: popping the layout's lowest row lifts the board above the row it started with, so the layout
// is inserted again above what is left.
TEST(Popping, AnEndlessStageRefills) {
  Stage s;
  s.controller = 3;
  s.goal = "x3,50";
  s.map = Row({"N3", "N3", "N3", "N3", "N3", "N3", "N3", "N3", "N3", "N3", "N3", "N3"}) + "/" +
          Row({"", "", "", "", "N1", "N1", "", "", "", "", ""});
  Play play("endless", s);
  auto r = play.Run("until STATE_READY 5\nwait 1\ndump\nshoot-at 0 0\nwait 5\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  ASSERT_EQ(j.size(), 3u);
  const auto& after = j[2]["board"];
  // The layout stands again in rows 0 and 1; the old row 0 moved down to row 2.
  EXPECT_EQ(BoardRow(after, 1)[4], "Green_Bubble");
  EXPECT_EQ(BoardRow(after, 1)[5], "Green_Bubble");
  for (const auto& c : BoardRow(after, 2)) EXPECT_EQ(c, "Red_Bubble");
  EXPECT_EQ(j[2]["pending"], 0);
}

// A shipped stage played to its last ball: every turn ends, and nothing is logged as an error.
TEST(Popping, AShippedStagePlaysToItsLastBallWithoutAnError) {
  fs::path dir = testrun::TempDir("pop-shipped");
  std::ostringstream script;
  const char* targets[] = {"0 0", "-1.5 0", "1.5 0", "-2.5 1", "2.5 1", "0.5 0", "-0.5 0"};
  script << "until STATE_READY 10\nwait 1\n";  // the goal card closes
  script << "wait 2\ntap-object Btn_OK_tutorial_3\nwait 0.6\n";  // the level's swap tutorial closes
  for (int i = 0; i < 40; ++i) script << "until STATE_READY 10\nshoot-at " << targets[i % 7] << "\n";
  script << "wait 6\ndump\n";
  auto r = testrun::Run(script.str(), "--level 3 --seed 7 --data-dir '" + (dir / "data").string() + "'", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = r.json();
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back()["balls"], 0);
  EXPECT_EQ(j.back()["pending"], 0);
  EXPECT_EQ(r.err.find("[error"), std::string::npos) << r.err;
  fs::remove_all(dir);
}
