#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Run.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "framework/analytics/AnalyticsTestServer.h"

using nlohmann::json;

namespace {

int RunScript(app::ScriptHooks hooks, const std::string& script, std::string& out, std::string& err) {
  std::ostringstream o, e;
  std::istringstream in(script);
  int rc = app::ScriptDriver(std::move(hooks), o, e).Run(in);
  out = o.str();
  err = e.str();
  return rc;
}

// The first JSON line that has `key`.
json Line(const testrun::Result& r, const std::string& key, size_t skip = 0) {
  for (const json& j : r.json())
    if (j.contains(key) && skip-- == 0) return j;
  return nullptr;
}

struct Folder {
  std::filesystem::path dir;
  explicit Folder(const std::string& name) : dir(testrun::TempDir(name)) {}
  ~Folder() { std::filesystem::remove_all(dir); }
  std::string Args() const { return "--data-dir '" + (dir / "data").string() + "'"; }
};

}  // namespace

TEST(AdsDriver, BadCommandLinesStopTheScriptWithTheirUsage) {
  struct Case {
    const char* script;
    const char* err;
  };
  const Case cases[] = {
      {"ad-condition\n", "script:1: usage: ad-condition LEVEL"},
      {"ad-condition 2.5\n", "script:1: usage: ad-condition LEVEL"},
      {"ad-condition 0\n", "script:1: usage: ad-condition LEVEL"},
      {"reward-ad now\n", "script:1: usage: reward-ad"},
      {"ad-plan Interstitial\n", "script:1: usage: ad-plan TYPE OUTCOME"},
      {"set-noads 1\n", "script:1: usage: set-noads"},
      {"analytics-config\n", "script:1: usage: analytics-config NAME"},
      {"analytics-log\n", "script:1: usage: analytics-log NAME"},
      {"analytics-log ev =3\n", "script:1: usage: analytics-log NAME [KEY=VALUE]... ('=3' has no KEY=)"},
      {"analytics-log ev loose\n", "('loose' has no KEY=)"},
      {"sdk-calls all\n", "script:1: usage: sdk-calls"},
      {"net-idle -1\n", "script:1: usage: net-idle [SECONDS]"},
      {"net-idle 1 2\n", "script:1: usage: net-idle [SECONDS]"},
      {"wait 0\nreward-ad\n", "script:2: 'reward-ad' is not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    app::ScriptHooks h;
    h.advance = [](double) {};
    std::string out, err;
    EXPECT_EQ(RunScript(h, c.script, out, err), 2);
    EXPECT_NE(err.find(c.err), std::string::npos) << err;
  }
}

// The game's own answers to a bad plan, and the --now forms.
TEST(AdsDriver, UnknownAdTypesOutcomesAndNowValuesAreRefused) {
  Folder f("adsdriver-refused");
  for (const char* line : {"ad-plan Popup fill", "ad-plan Reward fill maybe", "analytics-log ev a=1"}) {
    SCOPED_TRACE(line);
    auto r = testrun::Run(std::string(line) + "\n", f.Args(), f.dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("script:1:"), std::string::npos) << r.err;
  }

  struct NowCase {
    const char* text;
    bool ok;
  };
  const NowCase nows[] = {{"2026-03-05T10:00:00", true},  {"2026-03-05T10:00:00Z", true},
                          {"2026-03-05T10:00:00+09:00", true}, {"2026-03-05", false},
                          {"2026-13-05T10:00:00", false}, {"2026-03-05 10:00:00", false},
                          {"tomorrow", false}};
  for (const NowCase& c : nows) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto o = app::ParseOptions({"--now", c.text}, error);
    EXPECT_EQ(o.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("--now"), std::string::npos);
    }
  }
  std::string error;
  auto o = app::ParseOptions({"--now", "2026-03-05T10:00:00"}, error);
  ASSERT_TRUE(o && o->now);
  EXPECT_EQ(o->now->kind(), DateTime::Kind::Local);
  EXPECT_EQ(o->now->Hour(), 10);
}

// Below level 10 the level's action runs at once, each start counts a play, and the game clock moves
// with the loop: the cool-down clock grows by what the script waits.
TEST(AdsDriver, AdConditionBelowTenRunsTheActionAtOnceAndTheClockMovesWithWait) {
  Folder f("adsdriver-condition");
  auto r = testrun::Run(
      "until WorldMap 5\nwait 1\ndump\nad-condition 3\nad-condition 5\ndump\nad-condition 10\ndump\nwait 600\ndump\nsdk-calls\n",
      f.Args() + " --now 2026-03-05T10:00:00", f.dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // (The world map restarts the cool-down as it starts; the script waits that out first.)
  // The level-10 start takes an interstitial (the cool-down has never started), which restarts the
  // cool-down clock; the wait then moves it.
  const json before = Line(r, "ads", 0), after = Line(r, "ads", 1), reset = Line(r, "ads", 2), later = Line(r, "ads", 3);
  ASSERT_TRUE(before.is_object() && after.is_object() && later.is_object());
  std::vector<json> actions;
  for (const json& j : r.json())
    if (j.contains("action")) actions.push_back(j);
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0]["action"], "ad-condition");
  EXPECT_EQ(actions[0]["t"], before["t"]) << "the action ran at once";
  EXPECT_EQ(after["ads"]["playCount"].get<int>(), before["ads"]["playCount"].get<int>() + 2);
  EXPECT_EQ(after["ads"]["fullscreen"], false);
  EXPECT_EQ(after["ads"]["muted"], false);
  EXPECT_EQ(after["ads"]["enabled"], true);
  ASSERT_TRUE(reset.is_object() && later.is_object());
  EXPECT_EQ(reset["ads"]["playCount"], 1);
  EXPECT_EQ(reset["ads"]["coolTime"], 0);
  EXPECT_EQ(later["ads"]["coolTime"], 600);
  EXPECT_TRUE(Line(r, "sdk-calls")["sdk-calls"].is_array());
}

TEST(AdsDriver, TheNoAdsFlagSurvivesARestart) {
  Folder f("adsdriver-noads");
  auto first = testrun::Run("until WorldMap 5\nset-noads\ndump\n", f.Args(), f.dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(Line(first, "ads")["ads"]["enabled"], false);
  auto second = testrun::Run("until WorldMap 5\ndump\n", f.Args(), f.dir);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(Line(second, "ads")["ads"]["enabled"], false);
  // With ads off, an interstitial start runs its action at once whatever the level.
  auto third = testrun::Run("until WorldMap 5\nad-condition 50\nad-condition 50\nad-condition 50\n", f.Args(), f.dir);
  size_t actions = 0;
  for (const json& j : third.json()) actions += j.contains("action");
  EXPECT_EQ(actions, 3u);
}

// An event logged in a run that ends before it is delivered stays queued in the restore file; the next
// run's collector restores it and delivers it to the local endpoint.
TEST(AdsDriver, AnalyticsEventsAreDeliveredAndSurviveARunThatEndsFirst) {
  Folder f("adsdriver-analytics");
  analytics_test::TestServer server;
  json settings;
  std::ifstream(std::filesystem::path(BS_ASSETS_DIR) / "Settings" / "build_settings.json") >> settings;
  for (const char* key : {"_liveURL", "_devURL"}) settings["LocalAnalytics"][key] = server.Url("/events");
  for (const char* key : {"_liveAndroidAPIKey", "_devAndroidAPIKey"}) settings["LocalAnalytics"][key] = "k";
  settings["LocalAnalytics"]["_retryDuration"] = 100;
  std::filesystem::create_directories(f.dir / "assets" / "Settings");
  std::ofstream(f.dir / "assets" / "Settings" / "build_settings.json") << settings.dump();
  const std::string args = f.Args() + " --assets '" + (f.dir / "assets").string() + "'";

  server.Script({{500, "{}"}});  // the first run's send fails and the run ends before the retry
  auto first = testrun::Run(
      "analytics-config LocalAnalytics\nanalytics-log level_start level=3 score=1.5 mode=boss\nnet-idle 5\ndump\n", args,
      f.dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(Line(first, "analytics-config")["configured"], true);
  const json queued = Line(first, "analytics")["analytics"];
  ASSERT_TRUE(queued.is_object()) << queued;
  EXPECT_EQ(queued["queue"], json::array({"level_start"}));
  ASSERT_EQ(server.count(), 1u);

  // The restored queue goes out with the next event logged, the older event first.
  auto second = testrun::Run(
      "analytics-config LocalAnalytics\nanalytics-log level_clear\nnet-idle 5\nwait 1\nnet-idle 5\ndump\n", args, f.dir);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(Line(second, "analytics")["analytics"]["queue"], json::array());
  ASSERT_EQ(server.count(), 3u);
  EXPECT_EQ(json::parse(server.seen()[2].body)["ev_name"], "level_clear");
  const json body = json::parse(server.seen()[1].body);
  EXPECT_EQ(body["ev_name"], "level_start");
  EXPECT_EQ(server.seen()[1].apiKey, "k");
  EXPECT_EQ(body.dump().find("boss") != std::string::npos, true) << body;
}
