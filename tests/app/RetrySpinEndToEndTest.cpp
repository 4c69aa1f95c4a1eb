// End to end: the retry wheel on the five-more page of a lost stage.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "PlayerRecord.h"
#include "Run.h"

namespace {

using nlohmann::json;
using testrun::Dumps;
using testrun::Row;

constexpr int kLevel = 27;

// One ball; the red shot lands beside two greens and pops nothing, so the stage is lost at once.
json LosingRecord() {
  const std::string map = Row({"", "", "", "", "", "N1", "N1", "", "", "", "", ""}) + "/" +
                          Row({"", "", "", "", "R1:Q1", "", "", "", "", "", ""});
  return {{"gid", std::to_string(kLevel)}, {"balls", "1"},         {"map_data", map},
          {"cluster_count", "0"},          {"color_count", "N3:100"}, {"pot_count", "1,1"},
          {"controller", 1},               {"star_point_1", "10"},  {"star_point_2", "20"},
          {"star_point_3", "30"}};
}

struct Play : testrun::StagePlay {
  Play(const std::string& name, int honey) : StagePlay("spin-" + name, kLevel, LosingRecord()) {
    testrun::PlantPrefs(*this, {{testrun::kUserRecordKey, testrun::UserRecordPref(honey, {0, 0, 0, 0, 0})}});
  }
};

const char* kLose = "until STATE_READY 5\nwait 1\nshoot-at 0 0\nwait 2\n";

// The first spin of the run is free: the wheel turns, stops and after its reward window gives five
// more bubbles; the free spin then waits out its ten minutes, honey untouched.
TEST(RetrySpin, FreeSpinGivesFiveMoreBubbles) {
  Play play("free", 20);
  auto r = play.Run(std::string(kLose) + "dump\ntap-object Btn_FreeSpin\nwait 1\ndump\nwait 8\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["state"], "STATE_FAILED");
  EXPECT_EQ(d[0]["spin"]["face"], "FreeSpin");
  EXPECT_EQ(d[0]["spin"]["free"], true);
  EXPECT_EQ(d[0]["spin"]["left"], 0);
  EXPECT_EQ(d[1]["spin"]["spinning"], true);
  EXPECT_NE(d[1]["spin"]["angle"], 0);
  EXPECT_EQ(d[2]["spin"]["spinning"], false);
  EXPECT_EQ(d[2]["spin"]["free"], false);
  EXPECT_GT(d[2]["spin"]["left"].get<double>(), 590);
  EXPECT_LT(d[2]["spin"]["left"].get<double>(), 600);
  EXPECT_EQ(d[2]["spin"]["face"], "");
  EXPECT_EQ(d[2]["balls"], 5);
  EXPECT_EQ(d[2]["state"], "STATE_READY");
  EXPECT_EQ(d[2]["honey"], 20);
}

// Buying the five more bubbles while the wheel turns closes the page under it: the spin is undone,
// no reward comes later, and the free spin is still there.
TEST(RetrySpin, PurchaseMidSpinUndoesTheSpin) {
  Play play("purchase", 90);
  auto r = play.Run(std::string(kLose) + "tap-object Btn_FreeSpin\nwait 1\ntap-object Btn_Buy\nwait 0.5\ndump\nwait 9\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  ASSERT_EQ(d.size(), 2u);
  for (size_t i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d[i]["balls"], 5);
    EXPECT_EQ(d[i]["honey"], 0);
    EXPECT_EQ(d[i]["spin"]["spinning"], false);
    EXPECT_EQ(d[i]["spin"]["free"], true);
    EXPECT_EQ(d[i]["spin"]["face"], "");
  }
  EXPECT_EQ(d[0]["spin"]["angle"], d[1]["spin"]["angle"]);
}

// After the free spin, the player declines the five more, loses and retries the stage: the next
// five-more page offers the ad face, with the free spin's cool-down kept and counting down.
TEST(RetrySpin, AfterARetryTheAdFaceShowsAndTheCoolDownIsKept) {
  Play play("retry", 20);
  const std::string declineAndRetry =
      "tap-object Btn_Close\nuntil Failed 3\ntap-object Popups/Popup_Failed/Btn_Retry\nuntil STATE_READY 5\n";
  auto r = play.Run(std::string(kLose) + "tap-object Btn_FreeSpin\nwait 9\ndump\n" +
                    // The five more bubbles are spent: four more misses and the last ball.
                    "shoot-at 0 0\nwait 2\nshoot-at 0 0\nwait 2\nshoot-at 0 0\nwait 2\nshoot-at 0 0\nwait 2\n"
                    "shoot-at 0 0\nwait 2\ndump\n" + declineAndRetry + kLose + "dump\nwait 3\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["balls"], 5) << "the free spin's reward";
  EXPECT_EQ(d[1]["state"], "STATE_FAILED");
  // The retried stage lost again: the ad face, no free spin, the cool-down still running.
  EXPECT_EQ(d[2]["state"], "STATE_FAILED");
  EXPECT_EQ(d[2]["spin"]["face"], "ADFreeSpin");
  EXPECT_EQ(d[2]["spin"]["free"], false);
  const double left = d[2]["spin"]["left"].get<double>();
  EXPECT_GT(left, 500);
  EXPECT_LT(left, 600);
  EXPECT_LT(d[3]["spin"]["left"].get<double>(), left) << "counting down";
  EXPECT_EQ(d[3]["honey"], 20);
}

}  // namespace
