/*
 * Checks the script driver at two levels. The ScriptDriver tests run it in-process against Fake,
 * whose hooks keep a simulated clock and record pointer events, so parsing, line numbers and
 * timing are checked without a game. The GameBinary tests start the real program through
 * testrun::Run and read its exit code, error text and JSON output. Each of those runs gets a
 * temporary directory, with the save data in a subdirectory of it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Run.h"
#include "app/ScriptDriver.h"

namespace {

// In-process driver with hooks that record what the script asked for.
struct Fake {
  // Simulated seconds: the advance hook adds to it and the time hook reads it back, so a script's
  // waits take no real time.
  double t = 0;
  std::vector<std::string> calls;
  // The hooks capture this, so the Fake must outlive the driver run. A hook left unset makes its
  // command unavailable: shoot-at is never set here, and until needs the state name that withGame
  // supplies.
  app::ScriptHooks Hooks(bool withGame) {
    app::ScriptHooks h;
    h.advance = [this](double s) { t += s; };
    h.time = [this] { return t; };
    h.dump = [this] { return nlohmann::json{{"t", t}}; };
    h.pointer = [this](const std::string& k, float x, float y) {
      calls.push_back(k + " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    };
    // The state follows the clock: STATE_START before 0.5 s, STATE_READY from then on. No other
    // state ever comes, which lets a test force an until to time out.
    if (withGame) h.stateName = [this] { return std::optional<std::string>(t >= 0.5 ? "STATE_READY" : "STATE_START"); };
    return h;
  }
};

int RunScript(app::ScriptHooks hooks, const std::string& script, std::string& out, std::string& err) {
  std::ostringstream o, e;
  std::istringstream in(script);
  int rc = app::ScriptDriver(std::move(hooks), o, e).Run(in);
  out = o.str();
  err = e.str();
  return rc;
}

}  // namespace

TEST(ScriptDriver, RunsCommandsAndStopsAtTheFirstBadLine) {
  struct Case {
    std::string script;
    int rc;
    std::string errFragment;
  };
  // Line numbers in errors count from 1. The expected fragments stop early where the rest of the
  // message doesn't matter.
  const Case cases[] = {
      {"# comment only\n\nwait 0.5   # trailing comment\ndump\n", 0, ""},
      {"wait 1\nfly away\n", 2, "script:2: unknown command 'fly'"},
      {"wait abc\n", 2, "script:1: usage: wait"},
      {"wait -1\n", 2, "script:1:"},
      {"tap 10\n", 2, "script:1: usage: tap X Y"},
      {"key enter\n", 2, "script:1: usage: key escape"},
      {"shoot-at 0 1\n", 2, "script:1: 'shoot-at' is not available"},
      {"until STATE_READY\n", 2, "script:1: 'until' is not available"},
  };
  for (const Case& c : cases) {
    Fake f;
    std::string out, err;
    EXPECT_EQ(RunScript(f.Hooks(false), c.script, out, err), c.rc) << c.script;
    if (!c.errFragment.empty()) {
      EXPECT_NE(err.find(c.errFragment), std::string::npos) << err;
    }
  }
}

TEST(ScriptDriver, TapPressesAndReleasesAcrossFramesAndUntilReportsItsResult) {
  Fake f;
  std::string out, err;
  // The first until succeeds once the clock reaches 0.5. The second waits for a state that never
  // comes and gives up after 0.25 s, yet the script still ends with 0: a timeout is reported in
  // the output, not as an error.
  ASSERT_EQ(RunScript(f.Hooks(true), "tap 320 480\nuntil STATE_READY 2\nuntil STATE_SUCCESS 0.25\n", out, err), 0) << err;
  EXPECT_EQ(f.calls, (std::vector<std::string>{"press 320 480", "release 320 480"}));
  std::istringstream lines(out);
  std::string l1, l2;
  std::getline(lines, l1);
  std::getline(lines, l2);
  auto a = nlohmann::json::parse(l1), b = nlohmann::json::parse(l2);
  EXPECT_EQ(a["until"], "STATE_READY");
  EXPECT_TRUE(a["reached"]);
  EXPECT_FALSE(b["reached"]);
  // Time moves in frames, so the timeout may miss 0.25 s by up to one frame of 1/60 s.
  EXPECT_NEAR(b["t"].get<double>() - a["t"].get<double>(), 0.25, 1.0 / 60);
}

TEST(GameBinary, HeadlessScriptPrintsDumpAndPrefs) {
  auto dir = testrun::TempDir("driver");
  auto r = testrun::Run("wait 0.5\ndump\nprefs\n", "--data-dir '" + (dir / "data").string() + "' --seed 3", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto json = r.json();
  ASSERT_EQ(json.size(), 2u);
  const auto& d = json[0];
  EXPECT_NEAR(d["t"].get<double>(), 0.5, 1e-6);
  for (const char* field : {"t", "scene", "state", "level", "mode", "stage", "score", "stars", "balls", "ready",
                            "next", "popup", "goal", "board"})
    EXPECT_TRUE(d.contains(field)) << field;
  EXPECT_TRUE(json[1].is_object());
  std::filesystem::remove_all(dir);
}

TEST(GameBinary, DemoRunsUnderPhysicsAndTweensAndWritesAScreenshot) {
  auto dir = testrun::TempDir("driver-shot");
  auto shot = dir / "frame.png";
  auto r = testrun::Run("wait 1.5\nscreenshot " + shot.string() + "\ntap 320 480\nkey escape\nwait 0.1\ndump\n",
                        "--demo --data-dir '" + (dir / "data").string() + "' --seed 1", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(std::filesystem::exists(shot));
  std::ifstream png(shot, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1. A
  // short read leaves zeros in the buffer and fails here.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  auto json = r.json();
  ASSERT_EQ(json.size(), 1u);
  EXPECT_EQ(json[0]["scene"], "Demo");
  std::filesystem::remove_all(dir);
}

TEST(GameBinary, BadScriptLineExitsWithCodeTwoAndLineNumber) {
  auto dir = testrun::TempDir("driver-bad");
  auto r = testrun::Run("wait 0\nwait x\n", "--data-dir '" + (dir / "data").string() + "'", dir);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("script:2:"), std::string::npos) << r.err;
  // A bad option value gives the same exit code as a bad script line, even with an empty script.
  auto bad = testrun::Run("", "--level zero", dir);
  EXPECT_EQ(bad.exitCode, 2);
  std::filesystem::remove_all(dir);
}

// From the splash to the world map: `until` takes a scene name, `dump` names the scene and the popup,
// and `find` takes a path through the scene ("a/b/c") and reports a text under the object.
TEST(GameBinary, StartsAtTheSplashAndReachesTheWorldMap) {
  auto dir = testrun::TempDir("driver-start");
  auto r = testrun::Run(
      "dump\nuntil WorldMap 5\nwait 0.05\ndump\nfind GameStart/Splash\nfind GameStart/Popups/Img_Popup_Blind\n"
      "find Loading/Loading_Blind\nfind Nowhere/Splash\n",
      "--data-dir '" + (dir / "data").string() + "'", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto json = r.json();
  // One line per reporting command: two dumps, one until and four finds; wait prints nothing.
  ASSERT_EQ(json.size(), 7u);
  EXPECT_EQ(json[0]["scene"], "GameStart");
  EXPECT_EQ(json[0]["level"], nullptr) << "no stage before one is chosen";
  EXPECT_TRUE(json[1]["reached"]);
  EXPECT_GT(json[1]["t"].get<double>(), 1.9) << "the splash shows its time first";
  EXPECT_EQ(json[2]["scene"], "WorldMap");
  EXPECT_EQ(json[2]["popup"], "None");
  // A null active means the path matched no object, while false below means the object exists but
  // is switched off.
  EXPECT_EQ(json[3]["active"], nullptr) << "the splash is gone once the map shows";
  EXPECT_EQ(json[4]["active"], false) << "no popup, no dimmer";
  EXPECT_EQ(json[5]["active"], false);
  EXPECT_EQ(json[5]["text"], "Loading...");
  EXPECT_EQ(json[6]["active"], nullptr);
  // find reports a missing path and carries on, but tap-object on the same path stops the script
  // with 2.
  auto tap = testrun::Run("tap-object Nowhere/Splash\n", "--data-dir '" + (dir / "data").string() + "'", dir);
  EXPECT_EQ(tap.exitCode, 2);
  std::filesystem::remove_all(dir);
}
