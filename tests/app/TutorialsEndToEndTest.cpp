// The booster tutorials through the game binary's script driver, on stage records of their own: the
// rainbow tutorial of level 6, the swatter tutorial of level 8 and the hammer tutorial of level 22,
// each walked through from its panel to the taught action, and a seen tutorial that stays shut.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayerRecord.h"
#include "Run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testrun::Dumps;

json Record(int level, const std::string& map, const std::string& colours = "N1:100") {
  return {{"gid", std::to_string(level)}, {"balls", "10"},           {"map_data", map},
          {"cluster_count", "0"},         {"color_count", colours},   {"pot_count", "1,1"},
          {"controller", 1},              {"star_point_1", "10"},     {"star_point_2", "20"},
          {"star_point_3", "30"}};
}

// Three full rows: purples, then the bee on the left and ten reds, then yellows.
const char* kThreeRows =
    "N2,N2,N2,N2,N2,N2,N2,N2,N2,N2,N2,N2/R1:Q1,N3,N3,N3,N3,N3,N3,N3,N3,N3,N3/N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4";

// A level played by a player who owns no booster; `seen` holds the tutorial-seen flags to plant.
struct Play : testrun::StagePlay {
  Play(const std::string& name, int level, const std::string& map, const json& seen = json::object())
      : StagePlay("tutorial-" + name, level, Record(level, map)) {
    json prefs = seen;
    prefs[testrun::kUserRecordKey] = testrun::UserRecordPref(0, {0, 0, 0, 0, 0});
    testrun::PlantPrefs(*this, prefs);
  }
};

// The goal card closes 3.05 s into the stage and the tutorial pops in over 0.5 s; its hand follows.
const char* kOpen = "until STATE_READY 5\nwait 2\n";

json Booster(const json& d, const char* name) { return d["boosters"][name]; }

json Tutorial(int level, bool viewing, std::vector<std::string> panels) {
  return {{"level", level}, {"viewing", viewing}, {"panels", panels}};
}

// The lines of a run split into dumps and the answers of `find`, in order.
struct Lines {
  std::vector<json> dumps, finds;
  json prefs;
  explicit Lines(const testrun::Result& r) {
    for (const json& j : r.json()) {
      if (j.contains("scene")) dumps.push_back(j);
      else if (j.contains("find")) finds.push_back(j);
      else if (!j.contains("until")) prefs = j;
    }
  }
};

// The hand stands on the button: shown, at the button's centre.
void ExpectHandOn(const json& hand, const json& button) {
  EXPECT_TRUE(hand["active"].get<bool>()) << hand;
  EXPECT_TRUE(button["active"].get<bool>()) << button;
  EXPECT_EQ(hand["x"], button["x"]) << hand << button;
  EXPECT_EQ(hand["y"], button["y"]) << hand << button;
}

}  // namespace

// Level 6: one rainbow is given and its button raised in front of the dimmer with the hand on it.
// The tap on it (which reaches it through the dimmer) arms the rainbow and turns the page: the dimmer
// still shows but lets the shot through, and the rainbow ball's shot ends the tutorial. Its flag is
// saved.
TEST(Tutorials, TheRainbowTutorialGivesARainbowPointsAtItsButtonAndEndsWithTheRainbowShot) {
  Play play("rainbow", 6, kThreeRows);
  const fs::path shot = fs::temp_directory_path() / ("bs-tutorial-6-" + std::to_string(::getpid()) + ".png");
  auto r = play.Run(std::string(kOpen) +
                    "dump\nfind Tutorial_Touch_6\nfind Item_Rainbow\nscreenshot " + shot.string() + "\n"
                    "tap-object Item_Rainbow\nwait 1\ndump\nfind Tutorial_Touch_6\nfind Black_BG\n"
                    "shoot-at 0 0\nwait 0.1\ndump\nfind Black_BG\nprefs\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Lines l(r);
  ASSERT_EQ(l.dumps.size(), 3u);
  ASSERT_EQ(l.finds.size(), 5u);
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 1000u);
  fs::remove(shot);

  const json& open = l.dumps[0];
  EXPECT_EQ(open["tutorial"], Tutorial(6, true, {"tutorial_6", "tutorial_6_step1"}));
  EXPECT_EQ(Booster(open, "Rainbow")["count"], 1);
  EXPECT_EQ(Booster(open, "Rainbow")["unlocked"], true);
  EXPECT_EQ(open["state"], "STATE_READY");
  ExpectHandOn(l.finds[0], l.finds[1]);

  const json& armed = l.dumps[1];
  EXPECT_EQ(armed["tutorial"], Tutorial(6, true, {"tutorial_6", "tutorial_6_step2"}));
  EXPECT_EQ(Booster(armed, "Rainbow")["armed"], true);
  EXPECT_EQ(Booster(armed, "Rainbow")["count"], 0);
  EXPECT_EQ(armed["ready"], "RainBowBall");
  EXPECT_FALSE(l.finds[2]["active"].get<bool>()) << "the hand is gone";
  EXPECT_TRUE(l.finds[3]["active"].get<bool>()) << "the dimmer still shows";

  const json& fired = l.dumps[2];
  EXPECT_EQ(fired["state"], "STATE_SHOOT");
  EXPECT_EQ(fired["tutorial"], Tutorial(6, false, {}));
  EXPECT_EQ(Booster(fired, "Rainbow")["armed"], false);
  EXPECT_EQ(fired["balls"], 10);
  EXPECT_FALSE(l.finds[4]["active"].get<bool>());
  EXPECT_EQ(l.prefs["6tut"], 1);
  EXPECT_EQ(testrun::StoredUserRecord(l.prefs)["ItemInfo"]["item_1"], 0);
}

// Level 8: the insects panel first, closed by its OK. The shot that pops the fly's marker brings the
// fly out, and 2 s later the swatter panel opens; its OK gives one swatter and points the hand at its
// raised button. The swatter used there chases the fly away and, when it has done, ends the tutorial
// and hands the board back.
TEST(Tutorials, TheSwatterTutorialOpensAfterTheFirstFlyAndEndsWithTheSwatter) {
  // Level 8 loads two greens first: the straight shot pops the green pair carrying the fly's marker.
  Play play("swatter", 8, "N1,0,0,0,0,N1:O1,N1,0,0,0,N1,N1/R1:Q1,0,0,0,0,0,0,0,0,0,0");
  auto r = play.Run(
      "until STATE_READY 5\nwait 1.5\ndump\n"
      "tap-object Btn_OK_tutorial_8_pre\nwait 1\ndump\n"
      "shoot-at 0 0\nwait 1\ndump\n"
      "shoot-at 0 0\nwait 0.3\ndump\n"
      "wait 1.7\ndump\n"
      "tap-object Btn_OK_tutorial_8_step1\nwait 1\ndump\nfind Tutorial_Touch_8\nfind Item_Swatter\n"
      "tap-object Item_Swatter\nwait 0.2\ndump\n"
      "wait 2.5\ndump\nfind Tutorial_Touch_8\nfind Black_BG\nprefs\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Lines l(r);
  ASSERT_EQ(l.dumps.size(), 8u);
  ASSERT_EQ(l.finds.size(), 4u);

  EXPECT_EQ(l.dumps[0]["tutorial"], Tutorial(8, true, {"tutorial_8_pre"}));
  EXPECT_EQ(l.dumps[1]["tutorial"], Tutorial(8, false, {}));

  const json& flyOut = l.dumps[2];
  ASSERT_EQ(flyOut["insects"].size(), 1u);
  EXPECT_EQ(flyOut["insects"][0]["type"], "Obstacle_Fly");
  EXPECT_EQ(flyOut["tutorial"], Tutorial(8, false, {}));
  EXPECT_EQ(Booster(flyOut, "Swatter")["count"], 0);
  // The fly holds the board from its arrival: the turn has ended, yet no shot goes off.
  EXPECT_EQ(flyOut["state"], "STATE_TUTORIAL");
  const json& held = l.dumps[3];
  EXPECT_EQ(held["state"], "STATE_TUTORIAL");
  EXPECT_EQ(held["balls"], flyOut["balls"]) << "a shot went off while the fly held the board";

  EXPECT_EQ(l.dumps[4]["tutorial"], Tutorial(8, true, {"tutorial_8", "tutorial_8_step1"}));
  EXPECT_EQ(Booster(l.dumps[4], "Swatter")["count"], 0);

  const json& given = l.dumps[5];
  EXPECT_EQ(given["tutorial"], Tutorial(8, true, {"tutorial_8", "tutorial_8_step2"}));
  EXPECT_EQ(Booster(given, "Swatter")["count"], 1);
  EXPECT_EQ(Booster(given, "Swatter")["unlocked"], true);
  ExpectHandOn(l.finds[0], l.finds[1]);

  const json& sweeping = l.dumps[6];
  EXPECT_EQ(sweeping["state"], "STATE_TORNADO");
  EXPECT_EQ(Booster(sweeping, "Swatter")["count"], 0);
  EXPECT_TRUE(sweeping["tutorial"]["viewing"].get<bool>()) << "the tutorial lasts until the swatter has done";

  const json& done = l.dumps[7];
  EXPECT_EQ(done["tutorial"], Tutorial(8, false, {}));
  EXPECT_EQ(done["state"], "STATE_READY");
  EXPECT_EQ(done["insects"], json::array());
  EXPECT_EQ(Booster(done, "Swatter")["armed"], false);
  EXPECT_FALSE(l.finds[2]["active"].get<bool>());
  EXPECT_FALSE(l.finds[3]["active"].get<bool>());
  EXPECT_EQ(l.prefs["8tut"], 1);
}

// Level 22: the OK gives one hammer, raises its button and points the first hand at it. Picking the
// hammer there takes the dimmer away and moves the hint over the board; the blow on a cell ends the
// tutorial, and the cell and its ring are gone.
TEST(Tutorials, TheHammerTutorialGivesAHammerAndEndsWithItsBlow) {
  Play play("hammer", 22, kThreeRows);
  auto r = play.Run(
      "until STATE_READY 5\nwait 1.5\ndump\nfind Black_BG\n"
      "tap-object Btn_OK_tutorial_22_step1\nwait 1\ndump\nfind Tutorial_Touch_22_1st\nfind Item_Hammer\n"
      "tap-object Item_Hammer\nwait 0.2\ndump\n"
      "find Tutorial_Touch_22_1st\nfind Tutorial_Touch_22_2st\nfind Tutorial_Pos_22\nfind Black_BG\n"
      "tap-cell 5 1\nwait 0.1\nuntil STATE_READY 5\nwait 0.5\ndump\nfind Tutorial_Touch_22_2st\nprefs\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Lines l(r);
  ASSERT_EQ(l.dumps.size(), 4u);
  ASSERT_EQ(l.finds.size(), 8u);

  const json& open = l.dumps[0];
  EXPECT_EQ(open["tutorial"], Tutorial(22, true, {"tutorial_22", "tutorial_22_step1"}));
  EXPECT_EQ(Booster(open, "Hammer")["count"], 0) << "the hammer comes with the OK";
  EXPECT_TRUE(l.finds[0]["active"].get<bool>());

  const json& given = l.dumps[1];
  EXPECT_EQ(given["tutorial"], Tutorial(22, true, {"tutorial_22", "tutorial_22_step2"}));
  EXPECT_EQ(Booster(given, "Hammer")["count"], 1);
  ExpectHandOn(l.finds[1], l.finds[2]);

  const json& picked = l.dumps[2];
  EXPECT_EQ(picked["state"], "STATE_HAMMER");
  EXPECT_EQ(Booster(picked, "Hammer")["armed"], true);
  EXPECT_EQ(Booster(picked, "Hammer")["count"], 0);
  EXPECT_EQ(picked["tutorial"], Tutorial(22, true, {"tutorial_22", "tutorial_22_step2"}));
  EXPECT_FALSE(l.finds[3]["active"].get<bool>()) << "the first hand is gone";
  ExpectHandOn(l.finds[4], l.finds[5]);
  EXPECT_FALSE(l.finds[6]["active"].get<bool>()) << "the dimmer is off";

  const json& struck = l.dumps[3];
  EXPECT_EQ(struck["tutorial"], Tutorial(22, false, {}));
  EXPECT_EQ(struck["state"], "STATE_READY");
  EXPECT_EQ(Booster(struck, "Hammer")["armed"], false);
  json board = open["board"];
  for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 1}, {4, 1}, {6, 1}, {5, 0}, {6, 0}, {5, 2}, {6, 2}})
    board[size_t(y)][size_t(x)] = "";
  EXPECT_EQ(struck["board"], board);
  EXPECT_FALSE(l.finds[7]["active"].get<bool>());
  EXPECT_EQ(l.prefs["22tut"], 1);
}

// A tutorial already seen does not open again: no panel, no dimmer, no booster given.
TEST(Tutorials, ASeenTutorialStaysShut) {
  for (int level : {6, 8, 22}) {
    SCOPED_TRACE(level);
    const std::string flag = std::to_string(level) + "tut";
    Play play("seen-" + std::to_string(level), level, kThreeRows, {{flag, testrun::IntPref(1)}});
    auto r = play.Run(std::string(kOpen) + "dump\nfind Black_BG\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Lines l(r);
    ASSERT_EQ(l.dumps.size(), 1u);
    ASSERT_EQ(l.finds.size(), 1u);
    EXPECT_EQ(l.dumps[0]["tutorial"], Tutorial(level, false, {}));
    for (const char* b : {"Rainbow", "LongGuide", "Hammer", "Swatter", "Fireball"})
      EXPECT_EQ(Booster(l.dumps[0], b)["count"], 0) << b;
    EXPECT_FALSE(l.finds[0]["active"].get<bool>());
  }
}
