// The ads in the running game, driven by script as a player meets them: the interstitial between the
// world map and play (the level rule, the play count, the cool-down, failing ads), the sound gate of a
// full-screen ad and a run killed under it, the banner on the map, and the free-honey button.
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

/// A player who cleared levels 1 to 11 (so 12 is open), saw every tutorial up to 12, took today's daily
/// bonus and has music and effects on, with a data folder of its own that every run of the test shares.
struct Player {
  fs::path dir;
  explicit Player(const std::string& name, int honey = 5) : dir(testrun::TempDir(name)) {
    json games = json::object();
    for (int level = 1; level <= 11; ++level)
      games[std::to_string(level)] = {{"gid", level}, {"best_score", 1000}, {"star_point", 3}};
    // The daily bonus claimed today, so its panel does not cover the map.
    json values = {{testrun::kUserRecordKey,
                    testrun::ClaimedToday({{"type", "string"},
                                           {"value", json{{"Honey", honey}, {"GID", 11}, {"UserGame", games}}.dump()}})},
                   {"isBGM", testrun::IntPref(1)},
                   {"isEffect", testrun::IntPref(1)}};
    for (int level = 1; level <= 12; ++level) values[std::to_string(level) + "tut"] = testrun::IntPref(1);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << json{{"format", 1}, {"values", values}}.dump();
  }
  ~Player() { fs::remove_all(dir); }
  testrun::Result Run(const std::string& script, const std::string& args = "") const {
    return testrun::Run(script, args + " --seed 5 --data-dir '" + (dir / "data").string() + "'", dir);
  }
};

constexpr const char* kOnTheMap = "until WorldMap 5\nwait 0.5\n";

/// The player taps a level's button on the map.
std::string Tap(int level) { return "tap-object Btn_Level_" + std::to_string(level) + "\n"; }

/// From a stage just shown back to the map the way a player goes: past the goal card, the back key,
/// the quit popup's exit. The exit asks for an interstitial of its own, whatever the rule says; the
/// script lets it run out and settles on the map.
constexpr const char* kBackToTheMap =
    "until STATE_READY 5\nwait 2.5\nkey escape\nwait 0.5\ntap-object Popups/Popup_quit/Btn_Exit\n"
    "wait 5.5\nuntil WorldMap 3\nwait 0.5\n";

/// The lines of a run that have `key`, in order.
std::vector<json> Lines(const testrun::Result& r, const char* key) {
  std::vector<json> out;
  for (const json& j : r.json())
    if (j.contains(key)) out.push_back(j);
  return out;
}

/// The mediation calls of one `sdk-calls` line that show an interstitial.
int InterstitialShows(const json& calls) {
  int n = 0;
  for (const json& c : calls["sdk-calls"]) n += c == "mediation:show:Interstitial";
  return n;
}

// Level 9 started three times from the map: each start goes straight to play with no interstitial
// asked for, though the play count passes the level-10 rule's.
TEST(AdsFromTheMap, BelowLevelTenEveryStartGoesStraightToPlay) {
  Player p("ads-level9");
  std::string script = kOnTheMap;
  for (int i = 0; i < 3; ++i)
    script += "sdk-calls\n" + Tap(9) + "sdk-calls\nuntil GamePlay 0.2\ndump\n" + kBackToTheMap;
  auto r = p.Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto calls = Lines(r, "sdk-calls");
  auto untils = Lines(r, "until");
  auto dumps = testrun::Dumps(r);
  ASSERT_EQ(calls.size(), 6u);
  ASSERT_EQ(dumps.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("start " + std::to_string(i + 1));
    EXPECT_EQ(InterstitialShows(calls[2 * i + 1]), 0) << calls[2 * i + 1];
    EXPECT_EQ(dumps[i]["scene"], "GamePlay");
    EXPECT_EQ(dumps[i]["level"], 9);
    EXPECT_EQ(dumps[i]["ads"]["fullscreen"], false);
    EXPECT_EQ(dumps[i]["ads"]["playCount"], i + 1);
  }
  for (const json& u : untils) EXPECT_TRUE(u["reached"]) << u;
}

// Level 10 from the map: the first two starts go straight to play; the third shows the interstitial
// over the map, the sound gate shut and play not shown, and the stage comes only when the ad ends
// (closed by the player, or run out). The play count starts over at 1. Back on the map, the next
// start is only the second since the ad, yet 180 s on the map bring the next interstitial.
TEST(AdsFromTheMap, LevelTensThirdStartWaitsForTheInterstitialAndTheCoolDownBringsTheNext) {
  struct Case {
    const char* name;
    const char* end;  // how the ad ends, from 0.1 s after the tap
  };
  const Case cases[] = {
      {"closed", "tap-object Btn_AdClose\n"},
      {"run out", "wait 4.5\ndump\nwait 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player p("ads-level10");
    std::string script = kOnTheMap;
    for (int i = 0; i < 2; ++i) script += Tap(10) + "until GamePlay 0.2\n" + kBackToTheMap;
    script += "sdk-calls\n" + Tap(10) + "wait 0.1\ndump\nfind AdFullScreen\n" + c.end + "until GamePlay 0.2\ndump\nwait 4\ndump\n" +
              kBackToTheMap + "wait 180\nsdk-calls\n" + Tap(10) + "wait 0.1\ndump\nsdk-calls\n";
    auto r = p.Run(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto untils = Lines(r, "until");
    auto dumps = testrun::Dumps(r);
    auto calls = Lines(r, "sdk-calls");
    auto finds = Lines(r, "find");
    ASSERT_EQ(finds.size(), 1u);
    ASSERT_EQ(calls.size(), 3u);
    ASSERT_GE(dumps.size(), 4u);
    const json last = dumps.back(), inPlay = dumps[dumps.size() - 2];
    dumps.resize(dumps.size() - 2);
    ASSERT_EQ(dumps.size(), c.end[0] == 'w' ? 3u : 2u);
    const json &during = dumps.front(), &played = dumps.back();

    // The first two starts: play at once.
    for (int i : {1, 4}) EXPECT_TRUE(untils.at(i)["reached"]) << untils.at(i);
    // The third: the ad over the map, play not yet shown.
    EXPECT_EQ(InterstitialShows(calls[0]), 2) << "before it, only the two exits asked for theirs";
    EXPECT_EQ(finds[0]["active"], true);
    EXPECT_EQ(during["scene"], "WorldMap");
    EXPECT_EQ(during["ads"]["fullscreen"], true);
    EXPECT_EQ(during["ads"]["muted"], true);
    EXPECT_EQ(during["ads"]["music"], json::array());
    if (dumps.size() == 3) {
      EXPECT_EQ(dumps[1]["scene"], "WorldMap") << "4.6 s into the ad";
      EXPECT_EQ(dumps[1]["ads"]["fullscreen"], true);
    }
    EXPECT_TRUE(untils.at(7)["reached"]) << "the stage starts as the ad ends";
    EXPECT_EQ(played["scene"], "GamePlay");
    EXPECT_EQ(played["level"], 10);
    EXPECT_EQ(played["ads"]["fullscreen"], false);
    EXPECT_EQ(played["ads"]["muted"], false);
    EXPECT_EQ(played["ads"]["playCount"], 1);
    EXPECT_EQ(inPlay["ads"]["music"], json::array({"wb2_InGame_BGM"})) << "the stage's music, once its card is gone";

    // 180 s on the map: the second start since the ad shows the next one.
    EXPECT_EQ(InterstitialShows(calls[2]), 1) << calls[2];
    EXPECT_EQ(last["scene"], "WorldMap");
    EXPECT_EQ(last["ads"]["fullscreen"], true);
  }
}

// The cool-down counts from the last interstitial (the map was entered before it): a level-10 start
// that is only the second since then meets the next one from 180 s on, not at 179 s; the same with
// the clock set by --now and with the machine's.
TEST(AdsFromTheMap, TheCoolDownAloneBringsAnInterstitialFrom180Seconds) {
  struct Case {
    int seconds;
    const char* now;
    bool ad;
  };
  const Case cases[] = {
      {179, "", false},
      {180, "", true},
      {179, "--now 2026-03-05T23:58:00", false},
      {180, "--now 2026-03-05T23:58:00", true},  // across midnight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s " + c.now);
    Player p("ads-cooldown");
    auto r = p.Run(std::string(kOnTheMap) + "ad-condition 10\nad-condition 10\nad-condition 10\nwait 0.1\n" +
                       "tap-object Btn_AdClose\nwait 0.1\ndump\nwait " + std::to_string(c.seconds) +
                       "\nad-condition 10\nwait 0.1\ndump\n",
                   c.now);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto dumps = testrun::Dumps(r);
    auto actions = Lines(r, "action");
    ASSERT_EQ(dumps.size(), 2u);
    const json &after = dumps[0], &later = dumps[1];
    EXPECT_EQ(after["ads"]["playCount"], 1);
    EXPECT_EQ(after["ads"]["shown"]["Interstitial"], 1);
    EXPECT_EQ(later["ads"]["fullscreen"], c.ad);
    EXPECT_EQ(later["ads"]["shown"]["Interstitial"], c.ad ? 2 : 1);
    // The third start's action ran when its ad was closed; the last one's at once only without an ad.
    EXPECT_EQ(actions.size(), c.ad ? 3u : 4u);
  }
}

// An interstitial that cannot be shown still lets the stage start: a load with no ad (tried again
// and given up), an ad that fails to show, and a load that never answers (ended by the 15 s safety
// limit, the map waiting meanwhile). The ad loaded at start-up is used up by a first interstitial,
// so that the planned outcomes are the ones the failing start meets.
TEST(AdsFromTheMap, AFailedInterstitialStillStartsTheStage) {
  struct Case {
    const char* plan;
    double before;  // seconds after the tap by which the stage shows
  };
  const Case cases[] = {
      {"nofill nofill nofill nofill nofill nofill", 8},
      {"displayfail", 1},
      {"timeout", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    Player p("ads-failed");
    const bool timeout = std::string(c.plan) == "timeout";
    std::string script = std::string(kOnTheMap) + "ad-plan Interstitial " + c.plan +
                         "\nad-condition 10\nad-condition 10\nad-condition 10\nwait 0.1\ntap-object Btn_AdClose\n"
                         "wait 1\nad-condition 10\n" +
                         Tap(10) + "sdk-calls\n";
    if (timeout) script += "wait 14\ndump\n";
    script += "until GamePlay " + std::to_string(c.before) + "\ndump\n";
    auto r = p.Run(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto dumps = testrun::Dumps(r);
    auto untils = Lines(r, "until");
    auto calls = Lines(r, "sdk-calls");
    ASSERT_EQ(dumps.size(), timeout ? 2u : 1u);
    ASSERT_EQ(untils.size(), 2u);
    ASSERT_EQ(calls.size(), 1u);
    if (timeout) {
      EXPECT_EQ(dumps[0]["scene"], "WorldMap") << "still waiting for the load 14 s on";
      EXPECT_EQ(dumps[0]["ads"]["fullscreen"], true);
    }
    EXPECT_TRUE(untils[1]["reached"]) << untils[1];
    const json& played = dumps.back();
    EXPECT_EQ(played["scene"], "GamePlay");
    EXPECT_EQ(played["level"], 10);
    EXPECT_EQ(played["ads"]["fullscreen"], false);
    EXPECT_EQ(played["ads"]["muted"], false);
    EXPECT_EQ(played["ads"]["playCount"], 1) << "the request restarted the count, shown or not";
  }
}

// A run that ends while a full-screen ad shows (the sound gate shut) leaves the player's switches on:
// the next run's preferences still have them and the map plays its music.
TEST(AdsKilledMidAd, TheNextRunKeepsTheSwitchesAndPlaysTheMusic) {
  Player p("ads-kill");
  auto first = p.Run(std::string(kOnTheMap) + "ad-condition 10\nad-condition 10\nad-condition 10\nwait 1\ndump\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  auto during = testrun::Dumps(first);
  ASSERT_EQ(during.size(), 1u);
  ASSERT_EQ(during[0]["ads"]["fullscreen"], true) << "the run ends under the ad";
  EXPECT_EQ(during[0]["ads"]["muted"], true);
  EXPECT_EQ(during[0]["ads"]["music"], json::array());

  auto second = p.Run(std::string(kOnTheMap) + "prefs\ndump\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  auto prefs = Lines(second, "isBGM");
  auto dumps = testrun::Dumps(second);
  ASSERT_EQ(prefs.size(), 1u);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(prefs[0]["isBGM"], 1);
  EXPECT_EQ(prefs[0]["isEffect"], 1);
  EXPECT_EQ(dumps[0]["ads"]["muted"], false);
  EXPECT_EQ(dumps[0]["ads"]["music"], json::array({"wb2_LobbyBGM"}));
}

// The banner on the map: the strip at the bottom centre, its rectangle in the dump, and the bottom
// controls lifted above it. With ads off no banner shows, the controls stay at their own place and the
// third level-10 start goes straight to play.
TEST(AdsBanner, TheMapShowsTheBannerAndLiftsTheBottomControlsUnlessAdsAreOff) {
  Player p("ads-banner");
  const std::string look = std::string(kOnTheMap) + "find AdBanner\nfind Bottom_Controls\ndump\n";
  auto withAds = p.Run(look);
  ASSERT_EQ(withAds.exitCode, 0) << withAds.err;
  auto setOff = p.Run(std::string(kOnTheMap) + "set-noads\n");
  ASSERT_EQ(setOff.exitCode, 0) << setOff.err;
  std::string noAdsScript = look;
  for (int i = 0; i < 2; ++i) noAdsScript += Tap(10) + "until GamePlay 0.2\n" + kBackToTheMap;
  noAdsScript += Tap(10) + "until GamePlay 0.2\ndump\n";
  auto noAds = p.Run(noAdsScript);
  ASSERT_EQ(noAds.exitCode, 0) << noAds.err;

  auto finds = Lines(withAds, "find");
  auto dumps = testrun::Dumps(withAds);
  ASSERT_EQ(finds.size(), 2u);
  ASSERT_EQ(dumps.size(), 1u);
  const json &banner = finds[0], &controls = finds[1];
  EXPECT_EQ(banner["active"], true);
  EXPECT_DOUBLE_EQ(banner["x"].get<double>(), 320) << "centred in the 640 px width";
  EXPECT_DOUBLE_EQ(banner["y"].get<double>(), 960 - 25) << "a 50 px strip at the bottom";
  const json rect = dumps[0]["ads"]["banner"];
  ASSERT_EQ(rect.size(), 4u);
  EXPECT_EQ(rect[2], 320);
  EXPECT_GT(rect[3].get<double>(), 0);

  auto offFinds = Lines(noAds, "find");
  auto offDumps = testrun::Dumps(noAds);
  ASSERT_EQ(offFinds.size(), 2u);
  ASSERT_EQ(offDumps.size(), 2u);
  EXPECT_EQ(offFinds[0]["active"], false);
  EXPECT_EQ(offDumps[0]["ads"]["enabled"], false);
  EXPECT_EQ(offDumps[0]["ads"]["banner"], json::array({0, 0, 0, 0}));
  EXPECT_EQ(offFinds[1]["active"], true);
  EXPECT_LT(controls["y"].get<double>(), offFinds[1]["y"].get<double>() - 1) << "lifted above the banner";
  // Ads off: the third start of level 10 meets no interstitial.
  EXPECT_EQ(offDumps[1]["scene"], "GamePlay");
  EXPECT_EQ(offDumps[1]["ads"]["fullscreen"], false);
  EXPECT_EQ(offDumps[1]["ads"]["shown"]["Interstitial"], 0);
  for (const json& u : Lines(noAds, "until")) EXPECT_TRUE(u["reached"]) << u;
}

// The free-honey button: a tap shows the rewarded ad, and when it ends the counter reads 2 more and
// the record holds them across a restart, whatever the ad did: watched with its reward, closed early,
// or never loaded. The ad loaded at start-up is watched first, so the second tap meets the outcome;
// each tap pays 2, once.
TEST(FreeHoney, EachTapPaysTwoHoneyWhateverTheAdDoesAndTheyStay) {
  for (const char* plan : {"reward", "close", "nofill nofill nofill nofill nofill nofill"}) {
    SCOPED_TRACE(plan);
    Player p("ads-honey", 5);
    const std::string tap = "tap-object Btn_FreeHoney\nwait 0.1\ndump\nwait 9\nfind Text_Honey\ndump\n";
    auto r = p.Run(std::string(kOnTheMap) + "ad-plan Reward " + plan + "\nfind Text_Honey\n" + tap + tap);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto finds = Lines(r, "find");
    auto dumps = testrun::Dumps(r);
    ASSERT_EQ(finds.size(), 3u);
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(finds[0]["text"], "5");
    EXPECT_EQ(dumps[0]["ads"]["fullscreen"], true) << "the first tap shows the ad";
    EXPECT_EQ(dumps[0]["ads"]["shown"]["Reward"], 1);
    EXPECT_EQ(finds[1]["text"], "7");
    EXPECT_EQ(dumps[2]["ads"]["fullscreen"], true) << "the second tap asks again";
    EXPECT_EQ(finds[2]["text"], "9");
    for (const json& d : {dumps[1], dumps[3]}) {
      EXPECT_EQ(d["ads"]["fullscreen"], false);
      EXPECT_EQ(d["ads"]["muted"], false);
      EXPECT_EQ(d["toast"], nullptr);
    }

    auto again = p.Run(std::string(kOnTheMap) + "find Text_Honey\nprefs\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    auto honey = Lines(again, "find");
    auto prefs = Lines(again, testrun::kUserRecordKey);
    ASSERT_EQ(honey.size(), 1u);
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_EQ(honey[0]["text"], "9");
    EXPECT_EQ(testrun::StoredUserRecord(prefs[0])["Honey"], 9);
  }
}

}  // namespace
