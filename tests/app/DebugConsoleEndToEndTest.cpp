// The debug console through the game binary: the tool's first scene, the console command and a level
// set from the console that the map shows after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct ConsoleRun {
  fs::path dir = testrun::TempDir("debug-console");
  ~ConsoleRun() { fs::remove_all(dir); }
  testrun::Result Run(const std::string& script, const std::string& extra = "--debug-console") const {
    return testrun::Run(script, "--seed 5 " + extra + " --data-dir '" + (dir / "data").string() + "'", dir);
  }
};

std::map<std::string, json> ByKey(const testrun::Result& r, const std::string& key) {
  std::map<std::string, json> out;
  for (const json& j : r.json())
    if (j.contains(key)) out[j[key].get<std::string>()] = j;
  return out;
}

// Without the option the console command stops the script (exit 2); with it the tool's scene boots the
// game to the map and the console answers every line, refusing bad arguments with the usage.
TEST(DebugConsoleEndToEnd, TheConsoleCommandNeedsTheOptionAndAnswersEachLine) {
  ConsoleRun run;
  testrun::Result plain = run.Run("console help\n", "");
  EXPECT_EQ(plain.exitCode, 2);
  EXPECT_NE(plain.err.find("--debug-console"), std::string::npos) << plain.err;

  testrun::Result r = run.Run(
      "until WorldMap 5\ndump\nconsole help\nconsole getplaycount\nconsole addhoney ten\nconsole setlevel 501\n"
      "console nosuch\nconsole mediationtool\nfind AdMediationDebugger\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto lines = ByKey(r, "console");
  for (const json& j : r.json())
    if (j.contains("scene")) { EXPECT_EQ(j["scene"], "WorldMap"); }
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines["help"]["ok"], true);
  EXPECT_NE(lines["help"]["out"].get<std::string>().find("setlevel : setlevel [number]. Need restart"), std::string::npos);
  EXPECT_EQ(lines["getplaycount"]["out"], "******GamePlayCount : 0");
  EXPECT_EQ(lines["addhoney ten"]["ok"], false);
  EXPECT_EQ(lines["addhoney ten"]["out"].get<std::string>().rfind("usage: addhoney [number]", 0), 0u);
  EXPECT_EQ(lines["setlevel 501"]["ok"], false);
  EXPECT_EQ(lines["nosuch"]["ok"], false);
  EXPECT_EQ(lines["mediationtool"]["ok"], true);
  json page = ByKey(r, "find")["AdMediationDebugger"];
  EXPECT_EQ(page["active"], true);
  EXPECT_EQ(page["text"].get<std::string>().rfind("Mediation Debugger\nSDK key: set\nInitialised: yes", 0), 0u) << page;
  const std::vector<json> all = r.json();
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(all.back().contains("ads")) << "the dump after the debugger";
}

// "setlevel 3" takes effect on the next start: the map opens levels up to 4, levels 1 to 3 at 3 stars.
TEST(DebugConsoleEndToEnd, SetLevelShowsOnTheMapAfterARestart) {
  ConsoleRun run;
  testrun::Result set = run.Run("until WorldMap 5\nconsole setlevel 3\n");
  ASSERT_EQ(set.exitCode, 0) << set.err;
  ASSERT_EQ(ByKey(set, "console")["setlevel 3"]["ok"], true);

  testrun::Result after = run.Run(
      "until WorldMap 5\nwait 0.2\nfind Btn_Level_4\nfind Btn_Level_5\nfind Btn_Level_3/Img_Star_3\n", "");
  ASSERT_EQ(after.exitCode, 0) << after.err;
  auto finds = ByKey(after, "find");
  EXPECT_EQ(finds["Btn_Level_4"]["interactable"], true);
  EXPECT_EQ(finds["Btn_Level_5"]["interactable"], false);
  EXPECT_EQ(finds["Btn_Level_3/Img_Star_3"]["active"], true);
}

}  // namespace
