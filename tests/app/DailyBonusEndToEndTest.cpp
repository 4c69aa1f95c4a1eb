// The daily bonus through the game binary: a first visit, the same date, the next day, the same day of
// the next month, the double, and a date changed in the middle of a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PlayerRecord.h"
#include "Run.h"

namespace {

using nlohmann::json;

struct Player {
  std::filesystem::path dir = testrun::TempDir("daily-bonus");
  ~Player() { std::filesystem::remove_all(dir); }
  /// The last dump of a run of `script` on the map, with "honey" the map's honey counter at its end.
  json Dump(const std::string& now, const std::string& script) const {
    auto r = testrun::Run("until WorldMap 5\nwait 0.6\n" + script + "find Text_Honey\ndump\n",
                          "--seed 5 --now " + now + " --data-dir '" + (dir / "data").string() + "'", dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto lines = r.json();
    if (lines.size() < 2) return json();
    json d = lines.back();
    const json& counter = lines[lines.size() - 2];
    d["honey"] = counter["text"].is_string() ? json(std::stoi(counter["text"].get<std::string>())) : json();
    return d;
  }
};

TEST(DailyBonusEndToEnd, OncePerLocalDateAcrossRuns) {
  Player p;
  json first = p.Dump("2026-03-05T10:00:00", "dump\ntap-object Panel_DailyBonus/Btn_Collect\nwait 2\n");
  EXPECT_EQ(first["honey"], 7);
  EXPECT_FALSE(first["daily"]["open"].get<bool>());
  // Claimed on the first visit, seconds after the start.
  EXPECT_EQ(first["daily"]["claim"].get<std::string>().substr(0, 15), "2026-03-05T10:0");

  struct Case {
    const char* name;
    const char* now;
    bool open;
  };
  const Case cases[] = {{"same date", "2026-03-05T23:59:00", false},
                        {"next day", "2026-03-06T00:01:00", true},
                        {"same day of the next month", "2026-04-05T10:00:00", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json d = p.Dump(c.now, "");
    EXPECT_EQ(d["daily"]["open"], c.open);
    EXPECT_EQ(d["honey"], 7);
  }
  json twice = p.Dump("2026-04-05T10:00:00", "tap-object Panel_DailyBonus/Btn_Double\nwait 7\n");
  EXPECT_EQ(twice["honey"], 7 + 14);
  EXPECT_FALSE(twice["daily"]["open"].get<bool>());
}

TEST(DailyBonusEndToEnd, AMidRunDateChangeMovesTheClockOnFromThere) {
  Player p;
  json d = p.Dump("2026-03-05T23:58:00",
                  "tap-object Panel_DailyBonus/Btn_Collect\nwait 1\nnow 2026-03-06T09:00:00\nwait 60\n");
  EXPECT_EQ(d["now"].get<std::string>().substr(0, 16), "2026-03-06T09:01");
  EXPECT_EQ(d["daily"]["claim"].get<std::string>().substr(0, 10), "2026-03-05");
}

// Coming back from play shows the map again, and the check runs again: the same date keeps the panel
// away; after the date moved on in the middle of the run, the next return pops it in.
TEST(DailyBonusEndToEnd, AReturnFromPlayChecksTheDateAgain) {
  Player p;
  // Level 1's tutorial already seen, so the stage takes the back key at once.
  std::filesystem::create_directories(p.dir / "data");
  std::ofstream(p.dir / "data" / "prefs.json") << json{{"format", 1}, {"values", {{"1tut", testrun::IntPref(1)}}}}.dump();
  // Back from a stage as a player goes: past the goal card, the back key, the quit popup's exit, whose
  // interstitial runs out before the map shows.
  const std::string toPlayAndBack =
      "tap-object Btn_Level_1\nuntil GamePlay 3\nuntil STATE_READY 5\nwait 2.5\nkey escape\nwait 0.5\n"
      "tap-object Popups/Popup_quit/Btn_Exit\nwait 5.5\nuntil WorldMap 3\nwait 0.6\n";
  const std::string script = "tap-object Panel_DailyBonus/Btn_Collect\nwait 1\n" + toPlayAndBack + "dump\n" +
                             "now 2026-03-06T09:00:00\n" + toPlayAndBack;
  auto r = testrun::Run("until WorldMap 5\nwait 0.6\n" + script + "dump\n",
                        "--seed 5 --now 2026-03-05T23:50:00 --data-dir '" + (p.dir / "data").string() + "'", p.dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = testrun::Dumps(r);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "WorldMap");
  EXPECT_FALSE(dumps[0]["daily"]["open"].get<bool>()) << "claimed today";
  EXPECT_EQ(dumps[1]["scene"], "WorldMap");
  EXPECT_TRUE(dumps[1]["daily"]["open"].get<bool>()) << "a new date since the claim";
  EXPECT_EQ(dumps[1]["daily"]["claim"].get<std::string>().substr(0, 10), "2026-03-05");
}

}  // namespace
