// The quit popup through the game binary's script driver: the back key in play asks to quit the level,
// and quitting leaves for the world map; its retry restarts the stage in place; from the world map's
// options gear the popup asks to go to the title, and on the title the same popup ends the run with
// the player's record saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayerRecord.h"
#include "Run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testrun::Dumps;

// Runs `script` with `args` and a data folder of its own.
struct Session {
  fs::path dir;
  explicit Session(const std::string& name) : dir(testrun::TempDir(name)) {}
  ~Session() { fs::remove_all(dir); }
  /// The preferences the next run starts with.
  void Plant(const json& values) const {
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << json{{"format", 1}, {"values", values}}.dump();
  }
  testrun::Result Run(const std::string& script, const std::string& args = "") const {
    return testrun::Run(script, args + " --seed 5 --data-dir '" + (dir / "data").string() + "'", dir);
  }
};

// Level 1 as the game ships it (its tutorial seen before): the back key in plain play opens the quit
// popup in its in-play form, and its main button leaves for the world map.
TEST(QuitPopup, BackKeyInPlayAsksToQuitAndQuittingLeavesForTheWorldMap) {
  Session s("quit-level");
  s.Plant({{"1tut", testrun::IntPref(1)}});
  auto r = s.Run(
      "until STATE_READY 8\nwait 1\n"
      "key escape\nwait 0.5\ndump\n"
      "find Popups/Popup_quit/Title\nfind Popups/Popup_quit/Text_Contents\n"
      "find Popups/Popup_quit/Btn_Exit\nfind Popups/Popup_quit/Btn_Retry\n"
      "tap-object Popups/Popup_quit/Btn_Exit\nuntil WorldMap 5\nwait 0.2\ndump\n",
      "--level 1");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  auto f = testrun::FindLines(r);
  ASSERT_EQ(d.size(), 2u);
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(d[0]["scene"], "GamePlay");
  EXPECT_EQ(d[0]["popup"], "Quit");
  EXPECT_EQ(f[0]["text"], "Quit Level?");
  EXPECT_EQ(f[1]["text"], "Do you want to \nquit the level?");
  EXPECT_EQ(f[2]["text"], "Quit");
  EXPECT_EQ(f[3]["text"], "Retry");
  for (const json& j : f) EXPECT_EQ(j["active"], true) << j["find"];
  EXPECT_EQ(d[1]["scene"], "WorldMap");
  EXPECT_EQ(d[1]["popup"], "None");
}

// The retry of the quit popup restarts the stage in place: after a shot, the back key and Retry, the
// stage starts over with its full supply of balls, the popup closed and play still shown.
TEST(QuitPopup, RetryRestartsTheStageInPlace) {
  const int level = 27;  // no tutorial
  json record = {{"gid", std::to_string(level)}, {"balls", "10"},        {"map_data", "N2,N2,N3,N3,N4,N4"},
                 {"cluster_count", "0"},         {"color_count", "N1:100"}, {"pot_count", "9"},
                 {"controller", 1}};
  testrun::StagePlay play("quit-retry", level, record);
  auto r = play.Run(
      "until STATE_READY 5\nwait 1\ndump\n"
      "shoot-at 0 0\nuntil STATE_READY 5\nwait 0.5\ndump\n"
      "key escape\nwait 0.5\n"
      "tap-object Popups/Popup_quit/Btn_Retry\nwait 0.2\ndump\n"
      // The retry of a level from 10 on meets an interstitial first; the player closes it.
      "wait 0.6\ntap-object Btn_AdClose\nwait 0.1\ndump\n"
      "until STATE_READY 5\nwait 1\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  ASSERT_EQ(d.size(), 5u);
  const json &start = d[0], &shot = d[1], &waiting = d[2], &restarted = d[3], &ready = d[4];
  ASSERT_LT(shot["balls"].get<int>(), start["balls"].get<int>());
  EXPECT_EQ(waiting["popup"], "Quit");  // the retry's short wait
  EXPECT_EQ(restarted["popup"], "None");
  EXPECT_EQ(restarted["scene"], "GamePlay");
  EXPECT_EQ(ready["state"], "STATE_READY");
  EXPECT_EQ(ready["balls"], start["balls"]);
  EXPECT_EQ(ready["board"], start["board"]);
}

// From the world map to the title and out: the map's options gear unfolds, its power button asks to go
// to the title, the main button shows the title; there the exit button asks to exit the game, and its
// main button ends the run with exit code 0, the player's record saved.
TEST(QuitPopup, FromTheMapsGearToTheTitleAndOutOfTheGame) {
  Session s("quit-title");
  auto probe = s.Run("until WorldMap 5\nwait 0.5\nfind WorldMap/Btn_Option\n");
  ASSERT_EQ(probe.exitCode, 0) << probe.err;
  auto gear = testrun::FindLines(probe);
  ASSERT_EQ(gear.size(), 1u);
  if (gear[0]["active"] != true) GTEST_SKIP() << "the world map shows no options gear";

  s.Plant({{testrun::kUserRecordKey, testrun::ClaimedToday(testrun::UserRecordPref(77, {0, 0, 0, 0, 0}))}});
  auto r = s.Run(
      "until WorldMap 5\nwait 0.5\n"
      "tap-object WorldMap/Btn_Option\nwait 1\n"
      "tap-object WorldMap/Btn_Option_Power\nwait 0.5\ndump\n"
      "find Popups/Popup_quit/Title\nfind Popups/Popup_quit/Btn_Exit\n"
      "tap-object Popups/Popup_quit/Btn_Exit\nuntil Title 5\nwait 0.5\ndump\n"
      "tap-object Title/Btn_Exit\nwait 0.5\ndump\n"
      "find Popups/Popup_quit/Title\nfind Popups/Popup_quit/Btn_Exit\n"
      "tap-object Popups/Popup_quit/Btn_Exit\nwait 1\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  auto f = testrun::FindLines(r);
  ASSERT_EQ(d.size(), 3u) << "the run ends at the last tap";
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(d[0]["scene"], "WorldMap");
  EXPECT_EQ(d[0]["popup"], "Quit");
  EXPECT_EQ(f[0]["text"], "Go To Title");
  EXPECT_EQ(f[1]["text"], "Title");
  EXPECT_EQ(d[1]["scene"], "Title");
  EXPECT_EQ(d[1]["popup"], "None");
  EXPECT_EQ(d[2]["popup"], "Quit");
  EXPECT_EQ(f[2]["text"], "Exit Game");
  EXPECT_EQ(f[3]["text"], "Exit");

  std::ifstream in(s.dir / "data" / "prefs.json");
  json prefs = json::parse(in, nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  const json& entry = prefs["values"][testrun::kUserRecordKey];
  ASSERT_TRUE(entry.is_object() && entry["value"].is_string());
  json stored = json::parse(entry["value"].get<std::string>(), nullptr, false);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["Honey"], 77);
  EXPECT_TRUE(stored.contains("SaveDateTime")) << "written back by a save";
}

}  // namespace
