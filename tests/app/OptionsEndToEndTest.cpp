// The options gear of the play screen through the game binary's script driver: a finger on the gear
// unfolds the menu over a backdrop that keeps taps off the board, and the back key folds it again
// instead of asking to quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(OptionsMenu, TheGearUnfoldsTheMenuAndTheBackKeyFoldsIt) {
  fs::path dir = testrun::TempDir("options");
  fs::create_directories(dir / "assets" / "MapData");
  const int level = 9;
  json stage = {{"gid", std::to_string(level)}, {"balls", "10"},      {"map_data", "N1N2N3N4N1N2N3N4N1N2N3"},
                {"cluster_count", "0"},         {"color_count", "N1:100"}, {"pot_count", "9"},
                {"controller", 1}};
  std::ofstream(dir / "assets" / "MapData" / ("map_" + std::to_string(level))) << stage.dump();

  const std::string script =
      "until STATE_READY 5\nwait 1\ndump\n"
      "tap-object Btn_Option\nwait 1\ndump\n"
      "tap-world 0 2\nwait 1\ndump\n"  // a tap on the board while the menu is open
      "key escape\nwait 1\ndump\n"
      "find Btn_Option_Power\n";
  auto r = testrun::Run(script,
                        "--level " + std::to_string(level) + " --seed 5 --assets '" + (dir / "assets").string() +
                            "' --data-dir '" + (dir / "data").string() + "'",
                        dir);
  fs::remove_all(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<json> dumps;
  json power;
  for (const json& j : r.json()) {
    if (j.contains("scene")) dumps.push_back(j);
    if (j.contains("find")) power = j;
  }
  ASSERT_EQ(dumps.size(), 4u);
  const json &before = dumps[0], &open = dumps[1], &tapped = dumps[2], &folded = dumps[3];

  EXPECT_EQ(before["options"], (json{{"open", false}}));
  EXPECT_EQ(open["options"], (json{{"open", true}}));
  EXPECT_EQ(open["balls"], before["balls"]);  // the tap on the gear fired nothing
  EXPECT_EQ(tapped["options"], (json{{"open", true}}));
  EXPECT_EQ(tapped["balls"], before["balls"]);  // nor did the tap on the backdrop
  EXPECT_EQ(tapped["state"], "STATE_READY");
  EXPECT_EQ(folded["options"], (json{{"open", false}}));
  EXPECT_EQ(folded["popup"], "None");  // folded instead of asking to quit
  EXPECT_EQ(power["active"], false);   // the fold has hidden the quit child
}

}  // namespace
