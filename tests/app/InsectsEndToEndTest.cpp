// Special bubbles and insects through the game binary's script driver, on stage records of its own:
// spikes, tornadoes and wood beside a landing, an ant brought out by its marker, the queen's attack on a
// Boss stage and a stink bug's forced shots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Run.h"

namespace {

using nlohmann::json;

constexpr int kLevel = 9;  // a level without a tutorial

struct Stage {
  std::string map;
  int controller = 1;
  std::string balls = "10";
  std::string colours = "N1:100";  // the queue draws green
  std::string goal = "1,1";        // one bee to free
};

struct Play : testrun::StagePlay {
  Play(const std::string& name, const Stage& s)
      : StagePlay("insects-" + name, kLevel,
                  {{"gid", std::to_string(kLevel)}, {"balls", s.balls},        {"map_data", s.map},
                   {"cluster_count", "0"},          {"color_count", s.colours}, {"pot_count", s.goal},
                   {"controller", s.controller},    {"star_point_1", "10"},     {"star_point_2", "20"},
                   {"star_point_3", "30"}}) {}
};

using testrun::Dumps;
using testrun::Row;

std::string EveryFrame(double seconds) {
  std::string out;
  for (int i = 0; i < int(seconds * 60 + 0.5); ++i) out += "wait 0.0167\ndump\n";
  return out;
}

const json* First(const std::vector<json>& dumps, const std::function<bool(const json&)>& holds) {
  for (const json& d : dumps)
    if (holds(d)) return &d;
  return nullptr;
}

std::string Cell(const json& d, size_t x, size_t y) {
  const json& board = d["board"];
  return y < board.size() ? board[y][x].get<std::string>() : std::string();
}

// The type and count of each field insect of a dump.
json TypesAndCounts(const json& d) {
  json out = json::array();
  for (const json& e : d["insects"]) out.push_back({{"type", e["type"]}, {"count", e["count"]}});
  return out;
}

// The stage starts and the goal card closes; the straight shot lands in row 1 below columns 5 and 6.
const char* kStart = "until STATE_READY 5\nwait 1\n";

// A bee hanging from a red on the left keeps every one of these stages open.
const char* kKeepOpen = "N3";

}  // namespace

// A shot landing beside a spike is destroyed there, and the turn comes back.
TEST(Insects, AShotBesideASpikeIsGoneAndTheTurnComesBack) {
  Stage s;
  s.map = Row({kKeepOpen, "", "", "", "", "R1:O45", "N2", "", "", "", "", ""}) + "/" +
          Row({"R1:Q1", "", "", "", "", "", "", "", "", "", ""});
  Play play("spike", s);
  auto r = play.Run(std::string(kStart) + "shoot-at 0 0\nwait 1.5\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 1u);
  const json& d = dumps[0];
  EXPECT_EQ(d["state"], "STATE_READY");
  EXPECT_EQ(d["balls"], 9);
  EXPECT_EQ(Cell(d, 5, 1), "");
  EXPECT_EQ(Cell(d, 5, 0), "O45:O45");
}

// Beside a tornado the shot is pulled in: STATE_TORNADO while it goes, then the turn comes back.
TEST(Insects, AShotBesideATornadoIsPulledIn) {
  Stage s;
  s.map = Row({kKeepOpen, "", "", "", "", "R1:O46", "N2", "", "", "", "", ""}) + "/" +
          Row({"R1:Q1", "", "", "", "", "", "", "", "", "", ""});
  Play play("tornado", s);
  auto r = play.Run(std::string(kStart) + "shoot-at 0 0\n" + EveryFrame(1.5));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = Dumps(r);
  const json* pulled = First(dumps, [](const json& d) { return d["state"] == "STATE_TORNADO"; });
  ASSERT_NE(pulled, nullptr);
  EXPECT_NE(Cell(*pulled, 5, 1), "");
  const json& last = dumps.back();
  EXPECT_EQ(last["state"], "STATE_READY");
  EXPECT_EQ(Cell(last, 5, 1), "");
  EXPECT_EQ(Cell(last, 5, 0), "O46:O46");
}

// A match beside a wooden block breaks the block with the group.
TEST(Insects, AMatchBesideWoodBreaksIt) {
  Stage s;
  s.map = Row({kKeepOpen, "", "", "", "R1:O42", "N1", "N1", "", "", "", "", ""}) + "/" +
          Row({"R1:Q1", "", "", "", "", "", "", "", "", "", ""});
  Play play("wood", s);
  auto r = play.Run(std::string(kStart) + "dump\nshoot-at 0 0\nwait 1.5\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Cell(dumps[0], 4, 0), "O42:O42");
  for (size_t x : {4, 5, 6}) EXPECT_EQ(Cell(dumps[1], x, 0), "") << x;
}

// A popped ant marker brings out one ant; its count falls once a turn; the stage's end sweeps it away.
TEST(Insects, AnAntCountsItsTurnsAndTheStageEndSweepsItAway) {
  Stage s;
  // The bee hangs from two greens at the left; the ant's marker sits on a green in column 5.
  s.map = Row({"N1", "N1", "", "", "", "N1:O3", "N1", "", "", "", "", ""}) + "/" +
          Row({"R1:Q1", "", "", "", "", "", "", "", "", "", ""});
  Play play("ant", s);
  auto r = play.Run(std::string(kStart) + "shoot-at 0 0\nwait 1.5\ndump\ntap-cell 9 0\nwait 1.5\ndump\n" +
                    "tap-cell 2 0\nwait 6\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(TypesAndCounts(dumps[0]), json::parse(R"([{"type":"Obstacle_Ant","count":3}])"));
  EXPECT_EQ(TypesAndCounts(dumps[1]), json::parse(R"([{"type":"Obstacle_Ant","count":2}])"));
  EXPECT_EQ(dumps[2]["state"], "STATE_SUCCESS");
  EXPECT_EQ(dumps[2]["insects"], json::array());
}

// On a Boss stage the fifth counted shot's turn ends with the queen's attack: BossAttack_Count bubbles
// change colour, the gauge empties, and the turn comes back about 1.3 s later.
TEST(Insects, TheQueenAttacksAfterTheFifthShot) {
  Stage s;
  s.controller = 4;
  s.goal = "0,2";
  // Reds around the honeycomb, and one bubble of each other colour on the right, so that the queue keeps
  // drawing green: the green shots land in row 3 apart from each other and pop nothing.
  s.map = std::string("N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N1") + "/" +
          Row({"N3", "N3", "N3", "N3", "N3", "R1:F1", "N3", "N3", "N3", "N3", "N2"}) + "/" +
          "N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N4";
  Play play("queen", s);
  std::string script = kStart;
  for (int column : {0, 2, 4, 6}) script += "tap-cell " + std::to_string(column) + " 3\nwait 2\ndump\n";
  script += "tap-cell 8 3\n" + EveryFrame(2.5);
  auto r = play.Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = Dumps(r);
  ASSERT_GE(dumps.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dumps[i]["queen"]["gauge"], i + 1) << i;
    EXPECT_EQ(dumps[i]["state"], "STATE_READY") << i;
  }
  const json* attack = First(dumps, [](const json& d) { return d["state"] == "STATE_BOSSATTACK"; });
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ((*attack)["queen"]["gauge"], 0);
  EXPECT_EQ((*attack)["queen"]["shots"], 0);
  EXPECT_EQ((*attack)["queen"]["anim"], "Attack");
  // The cells that changed from the dump before the fifth shot to the last one; the fifth shot itself,
  // a green at (8, 3), counts when the queen recoloured it.
  const json& before = dumps[3];
  const json& after = dumps.back();
  int changed = Cell(after, 8, 3) != "Green_Bubble";
  for (size_t y = 0; y < 4; ++y)
    for (size_t x = 0; x < 12; ++x)
      if (!Cell(before, x, y).empty()) changed += Cell(before, x, y) != Cell(after, x, y);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(after["state"], "STATE_READY");
  const json* back = First(dumps, [&](const json& d) {
    return d["t"].get<double>() > (*attack)["t"].get<double>() && d["state"] == "STATE_READY";
  });
  ASSERT_NE(back, nullptr);
  EXPECT_NEAR(back->at("t").get<double>() - attack->at("t").get<double>(), 1.3, 0.1);
}

// A popped stink-bug marker fires the next two shots by itself, with no touch, then leaves.
TEST(Insects, AStinkBugFiresTwoShots) {
  Stage s;
  s.colours = "N2:100";  // purple shots: nothing left on the board matches them
  s.map = Row({kKeepOpen, "", "", "", "", "N2:O13", "N2", "", "", "", "", ""}) + "/" +
          Row({"R1:Q1", "", "", "", "", "", "", "", "", "", ""});
  Play play("stinkbug", s);
  auto r = play.Run(std::string(kStart) + "shoot-at 0 0\n" + EveryFrame(7));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = Dumps(r);
  const json* out = First(dumps, [](const json& d) { return d["stinkBug"] == 2; });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ((*out)["balls"], 9);
  EXPECT_EQ(TypesAndCounts(*out), json::parse(R"([{"type":"Obstacle_StinkBug","count":null}])"));
  // Two more balls go with no touch, the first 1.3 s after the refill, the second 1 s after the next.
  const json* second = First(dumps, [](const json& d) { return d["balls"] == 8; });
  const json* third = First(dumps, [](const json& d) { return d["balls"] == 7; });
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_GT((*second)["t"].get<double>() - (*out)["t"].get<double>(), 1.3);
  const json& last = dumps.back();
  EXPECT_EQ(last["balls"], 7);
  EXPECT_EQ(last["stinkBug"], 0);
  EXPECT_EQ(last["state"], "STATE_READY");
  EXPECT_EQ(last["insects"], json::array());
}
