/*
 * Drives the game binary with text scripts and judges it by exit code, error text and the JSON
 * lines it prints. One test walks a fresh player through a single run, so each step depends on the
 * screen the step before it left. The other feeds malformed network commands and expects the run
 * to be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "Run.h"

using nlohmann::json;

// Offline, the pet button's hint leads through the centre blind to the connection-lost popup; back
// online, the heart's store sends a player short of honey (the first day's 7) to the honey store.
TEST(LivesDriver, HintsOfflineThenLives) {
  const auto dir = testrun::TempDir("lives-driver");
  const std::string script =
      "until WorldMap 5\n"
      "wait 0.6\n"
      "tap-object Panel_DailyBonus/Btn_Collect\n"
      "wait 1\n"
      "net Offline\n"
      "dump\n"
      "tap-object Btn_Pet\n"
      "dump\n"
      "tap-object Tutorial_02_Pet\n"
      "dump\n"
      "tap-object Img_Popup_Blind_gradient_center\n"
      "dump\n"
      "find Popup_Connectlost/btn_Retry\n"
      "net Verified\n"
      "tap-object Popup_Connectlost/Btn_Close\n"
      "tap-object Btn_Lives\n"
      "wait 0.5\n"
      "tap-object Popup_Life_Store/LifeBox_Basic/Box_Life_01/Btn_5Lives\n"
      "dump\n";
  const testrun::Result r = testrun::Run(script, "--data-dir '" + (dir / "data").string() + "'", dir);
  // Deleted before the first assertion, because a failing ASSERT leaves the function at once;
  // everything checked below is already held in the result.
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<json> d = testrun::Dumps(r);
  // Dumps follow script order: 0 after going offline, 1 to 3 after the three hint taps, 4 after
  // the store tap.
  ASSERT_EQ(d.size(), 5u) << r.err;
  EXPECT_EQ(d[0]["net"], "Offline");
  EXPECT_EQ(d[0]["pet"], (json{{"overlay", ""}, {"blind", ""}}));
  EXPECT_EQ(d[1]["pet"], (json{{"overlay", "Tutorial_02_Pet"}, {"blind", "Img_Popup_Blind_gradient"}}));
  EXPECT_EQ(d[2]["pet"], (json{{"overlay", ""}, {"blind", "Img_Popup_Blind_gradient_center"}}));
  EXPECT_EQ(d[3]["pet"], (json{{"overlay", ""}, {"blind", ""}}));
  EXPECT_EQ(d[3]["popup"], "ConnectLost");
  // Picks out the reply to the script's one find command: offline, the popup's retry button must
  // be hidden.
  for (const json& j : r.json()) {
    if (j.contains("find") && j.contains("active")) {
      EXPECT_EQ(j["active"], false) << j;
    }
  }
  EXPECT_EQ(d[4]["net"], "Verified");
  // The first offer costs 30 honey.
  EXPECT_EQ(d[4]["popup"], "HoneyStore");
}

// The network command's errors.
TEST(LivesDriver, NetCommandUsage) {
  const auto dir = testrun::TempDir("lives-driver-usage");
  // A missing argument and an unknown word must both exit with 2 and list the accepted states.
  for (const char* line : {"net\n", "net Sideways\n"}) {
    const testrun::Result r = testrun::Run(line, "--data-dir '" + (dir / "data").string() + "'", dir);
    EXPECT_EQ(r.exitCode, 2) << line;
    EXPECT_NE(r.err.find("Offline, PendingVerification, Error, Mismatch or Verified"), std::string::npos) << r.err;
  }
  std::filesystem::remove_all(dir);
}
