// The stage-result popups through the game binary's script driver, on one-shot stage records of their
// own: a cleared stage's popup, its record in the preferences, the ways back to the world map and the
// next level played in place; a lost stage's failed popup with its retry and its close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerRecord.h"
#include "Run.h"

namespace {

using nlohmann::json;
using testrun::Dumps;
using testrun::Row;

// Two greens in row 0 and a bee bubble in row 1 hanging from the left one only. A straight green shot
// passes between the greens and lands below them, beside the bee: the three greens pop and the bee is
// set free; it scores 500 where it arrives. With one ball the stage ends there: 560 points, two stars.
std::string BeeMap() {
  return Row({"", "", "", "", "", "N1", "N1", "", "", "", "", ""}) + "/" +
         Row({"", "", "", "", "R1:Q1", "", "", "", "", "", ""});
}

// A stage of one ball; `colours` is what the queue draws ("N1:100" green clears it, "N3:100" red loses).
struct Play : testrun::StagePlay {
  Play(const std::string& name, int level, const char* colours = "N1:100")
      : StagePlay("results-" + name, level,
                  {{"gid", std::to_string(level)}, {"balls", "1"},            {"map_data", BeeMap()},
                   {"cluster_count", "0"},         {"color_count", colours},  {"pot_count", "1,1"},
                   {"controller", 1},              {"star_point_1", "50"},    {"star_point_2", "400"},
                   {"star_point_3", "1000"}}) {
    // The tutorials of the first levels are seen already.
    testrun::PlantPrefs(*this, {{"1tut", testrun::IntPref(1)}, {"2tut", testrun::IntPref(1)}});
  }
};

// The stage starts, the goal card closes, the straight shot is fired.
constexpr const char* kShoot = "until STATE_READY 5\nwait 1\nshoot-at 0 0\n";
// A missed last shot: the five-more offer is declined and the failed popup opens.
constexpr const char* kLose = "until STATE_READY 5\nwait 1\nshoot-at 0 0\nwait 2\ntap-object Btn_Close\nuntil Failed 3\n";

// The lines of a run other than dumps, each by what it answers ("until" or "find").
std::vector<json> Answers(const testrun::Result& r, const char* kind) {
  std::vector<json> out;
  for (const json& j : r.json())
    if (j.contains(kind)) out.push_back(j);
  return out;
}

json LastPrefs(const testrun::Result& r) {
  json prefs;
  for (const json& j : r.json())
    if (!j.contains("scene") && !j.contains("until") && !j.contains("find")) prefs = j;
  return prefs;
}

}  // namespace

// A cleared stage opens the clear popup titled with its level; its two earned stars light up, and the
// result is saved: best score, stars and the highest cleared level. Its close button (and on the last
// stage its OK button) goes back to the world map, and a second run finds the record kept.
TEST(ResultPopups, AClearIsRecordedAndLeadsBackToTheWorldMap) {
  struct Case {
    const char* name;
    int level;
    const char* button;  // tapped to leave
    const char* label;   // the main button's label
  } cases[] = {
      {"close button", 1, "Popups/Popup_Completed/Btn_Close", "Next"},
      {"OK on the last stage", 64, "Popups/Popup_Completed/Btn_Completed_Ok", "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play play("clear", c.level);
    auto r = play.Run(std::string(kShoot) +
                      "until Completed 10\nwait 2.5\n"
                      "find Popups/Popup_Completed/Popup_Title\nfind Popups/Popup_Completed/Btn_Completed_Ok\n"
                      "find Popups/Popup_Completed/Popup_Star_1/GetStar_Light_1\n"
                      "find Popups/Popup_Completed/Popup_Star_2/GetStar_Light_2\n"
                      "find Popups/Popup_Completed/Popup_Star_3/GetStar_Light_3\n"
                      "prefs\ntap-object " + c.button + "\nuntil WorldMap 3\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto untils = Answers(r, "until");
    ASSERT_EQ(untils.size(), 3u);
    EXPECT_TRUE(untils[1]["reached"]) << "no clear popup";
    EXPECT_TRUE(untils[2]["reached"]) << "not back on the world map";
    auto finds = Answers(r, "find");
    ASSERT_EQ(finds.size(), 5u);
    EXPECT_EQ(finds[0]["text"], "Level " + std::to_string(c.level));
    EXPECT_EQ(finds[1]["text"], c.label);
    EXPECT_EQ(finds[2]["active"], true);
    EXPECT_EQ(finds[3]["active"], true);
    EXPECT_EQ(finds[4]["active"], false);

    json record = testrun::StoredUserRecord(LastPrefs(r));
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["GID"], c.level);
    const json& game = record["UserGame"][std::to_string(c.level)];
    EXPECT_EQ(game["gid"], c.level);
    EXPECT_EQ(game["best_score"], 560);
    EXPECT_EQ(game["star_point"], 2);

    auto dumps = Dumps(r);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["scene"], "WorldMap");
    EXPECT_EQ(dumps[0]["popup"], "None");

    // The next run starts from the saved record.
    auto again = play.Run("prefs\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    json kept = testrun::StoredUserRecord(LastPrefs(again));
    ASSERT_TRUE(kept.is_object());
    EXPECT_EQ(kept["GID"], c.level);
    EXPECT_EQ(kept["UserGame"][std::to_string(c.level)], game);
  }
}

// Next plays the following level in place: the popup closes, the play scene stays, and level 2 starts
// once the half-second wait and the interstitial decision are over.
TEST(ResultPopups, NextPlaysTheNextLevelInPlace) {
  Play play("next", 1);
  auto r = play.Run(std::string(kShoot) +
                    "until Completed 10\nwait 2.5\ntap-object Popups/Popup_Completed/Btn_Completed_Ok\ndump\n"
                    "until STATE_READY 5\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "GamePlay");
  EXPECT_EQ(dumps[0]["popup"], "None");
  EXPECT_EQ(dumps[0]["level"], 2);
  EXPECT_EQ(dumps[1]["scene"], "GamePlay");
  EXPECT_EQ(dumps[1]["level"], 2);
  EXPECT_EQ(dumps[1]["state"], "STATE_READY");
  EXPECT_EQ(dumps[1]["stage"]["gid"], "2");
}

// A declined loss opens the failed popup titled "Failed"; its retry restarts the stage in place with
// its ball back, and its close button, after the next loss, leads to the world map.
TEST(ResultPopups, AFailedStageRetriesInPlaceOrLeavesForTheWorldMap) {
  Play play("failed", 9, "N3:100");
  auto r = play.Run(std::string(kLose) +
                    "find Popups/Popup_Failed/Title\nfind Popups/Popup_Failed/Text_Mission_Collect\n"
                    "tap-object Popups/Popup_Failed/Btn_Retry\nuntil STATE_READY 5\ndump\n" + kLose +
                    "tap-object Popups/Popup_Failed/Btn_Close\nuntil WorldMap 3\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto untils = Answers(r, "until");
  ASSERT_EQ(untils.size(), 6u);
  for (const json& u : untils) EXPECT_TRUE(u["reached"]) << u;
  auto finds = Answers(r, "find");
  ASSERT_EQ(finds.size(), 2u);
  EXPECT_EQ(finds[0]["text"], "Failed");
  EXPECT_EQ(finds[1]["text"], "Knockdown 1 Bees");
  auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "GamePlay");
  EXPECT_EQ(dumps[0]["level"], 9);
  EXPECT_EQ(dumps[0]["popup"], "None");
  EXPECT_EQ(dumps[0]["balls"], 1);
  EXPECT_EQ(dumps[1]["scene"], "WorldMap");
  EXPECT_EQ(dumps[1]["popup"], "None");
}
