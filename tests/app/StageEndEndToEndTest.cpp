// The end of a stage through the game binary's script driver, on stage records of its own: the last
// goal's flight and arrival, the bonus shots of the balls left, the result popups, the five-more-bubbles
// offer of a lost stage, and the goal card that opens every stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60;
constexpr double kTolerance = 1.5 * kFrame;  // a moment read from per-frame dumps
constexpr int kLevel = 9;                    // a level without a tutorial, not a multiple of 10

struct Stage {
  std::string map;
  int controller = 1;
  std::string balls = "1";
  std::string colours = "N1:100";  // the queue draws green
  std::string goal = "1,1";        // one bee to free
  std::string stars[3] = {"50", "400", "1000"};
};

struct Play : testrun::StagePlay {
  Play(const std::string& name, const Stage& s, int level = kLevel)
      : StagePlay("end-" + name, level,
                  {{"gid", std::to_string(level)}, {"balls", s.balls},        {"map_data", s.map},
                   {"cluster_count", "0"},         {"color_count", s.colours}, {"pot_count", s.goal},
                   {"controller", s.controller},   {"star_point_1", s.stars[0]}, {"star_point_2", s.stars[1]},
                   {"star_point_3", s.stars[2]}}) {}
};

using testrun::Dumps;
using testrun::Row;

// Two greens in row 0 and a bee bubble in row 1 hanging from the left one only. A straight green shot
// passes between the greens and lands below them, beside the bee: the three greens pop and the bee,
// held by nothing any more, is set free. Nothing else is left on the board.
std::string BeeMap() {
  return Row({"", "", "", "", "", "N1", "N1", "", "", "", "", ""}) + "/" +
         Row({"", "", "", "", "R1:Q1", "", "", "", "", "", ""});
}

// The stage starts, the goal card closes, the straight shot is fired.
const char* kStartAndShoot = "until STATE_READY 5\nwait 1\nshoot-at 0 0\n";

// A dump at every frame for `seconds` of game time.
std::string EveryFrame(double seconds, const std::string& also = "") {
  std::string out;
  for (int i = 0; i < int(seconds * 60 + 0.5); ++i) out += "wait 0.0167\ndump\n" + also;
  return out;
}


// The first dump for which `holds` is true, after `after` when given; null when there is none.
const json* First(const std::vector<json>& dumps, const std::function<bool(const json&)>& holds,
                  const json* after = nullptr) {
  for (const json& d : dumps)
    if ((!after || d["t"].get<double>() > (*after)["t"].get<double>()) && holds(d)) return &d;
  return nullptr;
}

double T(const json* d) { return (*d)["t"].get<double>(); }

json Goal(int collect, int before, int floating, int current, int total) {
  return {{"Collect_Count", collect}, {"BeforeCollect_Count", before}, {"FloatingCollect_Count", floating},
          {"current", current},       {"total", total}};
}

bool Released(const json& d) { return d["goal"]["BeforeCollect_Count"] == 0; }
bool Arrived(const json& d) { return d["goal"]["Collect_Count"] == 0; }
bool PopupOpen(const json& d) { return d["popup"] != "None"; }

}  // namespace

// A stage won by its last ball: the bee is freed with the pops, flies for 1.8 s and scores 500 where it
// arrives; the end is decided on the score at the release and judged again at the arrival. Cleared,
// the popup opens 3 s after the arrival (the rate-me popup on a level that is a multiple of 10 while the
// player has not rated); short of the first star, the low-score popup opens at the arrival itself.
TEST(EndOfStage, TheLastBeeArrivesAndTheResultPopupFollows) {
  struct Case {
    const char* name;
    int level;
    const char* stars[3];
    const char* stateAtRelease;
    const char* stateAtArrival;
    int starsAtArrival;
    const char* popup;
    double popupAfterArrival;
  } cases[] = {
      {"cleared", kLevel, {"50", "400", "1000"}, "STATE_SUCCESS", "STATE_SUCCESS", 2, "Completed", 3.0},
      // Every tenth level asks for a rating instead (level 20: level 10 opens a tutorial first).
      {"cleared on level 20", 20, {"50", "400", "1000"}, "STATE_SUCCESS", "STATE_SUCCESS", 2, "RateMe", 3.0},
      // The pops alone (60) are short of the first star; the bee's 500 reaches it.
      {"first star reached by the bee", kLevel, {"100", "400", "1000"}, "STATE_FAILED", "STATE_SUCCESS", 2,
       "Completed", 3.0},
      {"zero stars", kLevel, {"10000", "20000", "30000"}, "STATE_FAILED", "STATE_FAILED", 0, "FailedLowPoint", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.map = BeeMap();
    for (int i = 0; i < 3; ++i) s.stars[i] = c.stars[i];
    Play play("bee", s, c.level);
    auto r = play.Run(std::string(kStartAndShoot) + EveryFrame(6.5));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto dumps = Dumps(r);
    const json* release = First(dumps, Released);
    ASSERT_NE(release, nullptr);
    EXPECT_EQ((*release)["state"], c.stateAtRelease);
    EXPECT_EQ((*release)["goal"], Goal(1, 0, 1, 0, 1));
    EXPECT_EQ((*release)["score"], 60);  // three pops of 20
    EXPECT_EQ((*release)["balls"], 0);
    EXPECT_EQ((*release)["popup"], "None");

    const json* arrival = First(dumps, Arrived);
    ASSERT_NE(arrival, nullptr);
    EXPECT_NEAR(T(arrival) - T(release), 1.8, kTolerance);
    EXPECT_EQ((*arrival)["goal"], Goal(0, 0, 0, 1, 1));
    EXPECT_EQ((*arrival)["score"], 60 + 500);
    EXPECT_EQ((*arrival)["stars"], c.starsAtArrival);
    EXPECT_EQ((*arrival)["state"], c.stateAtArrival);

    const json* popup = First(dumps, PopupOpen);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*popup)["popup"], c.popup);
    EXPECT_NEAR(T(popup) - T(arrival), c.popupAfterArrival, kTolerance);
    // Nothing else opens over it, and the end stands.
    EXPECT_EQ(dumps.back()["popup"], c.popup);
    EXPECT_EQ(dumps.back()["state"], c.stateAtArrival);
    EXPECT_GT(T(&dumps.back()), T(popup) + 0.5);
  }
}

// Balls left at the arrival are fired as bonus shots: the count holds for 2 s after the arrival and
// then drops to 0 as they fire; the clear popup waits until they have all landed (each scores its pot),
// and opens 3 s after the last.
TEST(EndOfStage, BallsLeftAtTheArrivalAreFiredAsBonusShotsBeforeThePopup) {
  Stage s;
  s.map = BeeMap();
  s.balls = "4";
  Play play("bonus", s);
  auto r = play.Run(std::string(kStartAndShoot) + EveryFrame(10));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto dumps = Dumps(r);
  const json* arrival = First(dumps, Arrived);
  ASSERT_NE(arrival, nullptr);
  EXPECT_EQ((*arrival)["balls"], 3);
  EXPECT_EQ((*arrival)["state"], "STATE_SUCCESS");
  const int arrivalScore = (*arrival)["score"];

  const json* fired = First(dumps, [](const json& d) { return d["balls"] == 0; }, arrival);
  ASSERT_NE(fired, nullptr);
  EXPECT_NEAR(T(fired) - T(arrival), 2.0, kTolerance);
  for (const json& d : dumps)
    if (T(&d) >= T(arrival) && T(&d) < T(fired)) {
      EXPECT_EQ(d["balls"], 3) << d["t"];
      EXPECT_EQ(d["score"], arrivalScore) << d["t"];
    }

  const json* popup = First(dumps, PopupOpen);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ((*popup)["popup"], "Completed");
  EXPECT_GE(T(popup), T(fired) + 3.0 - kTolerance);
  // The bonus shots scored as they landed; the last landing is the last score change before the popup.
  EXPECT_GT((*popup)["score"].get<int>(), arrivalScore);
  const json* lastLanding = nullptr;
  int score = arrivalScore;
  for (const json& d : dumps)
    if (T(&d) > T(fired) && T(&d) <= T(popup) && d["score"] != score) {
      lastLanding = &d;
      score = d["score"];
    }
  ASSERT_NE(lastLanding, nullptr);
  EXPECT_NEAR(T(popup) - T(lastLanding), 3.0, kTolerance);
  EXPECT_EQ((*popup)["state"], "STATE_SUCCESS");
}

// A last shot that frees nothing loses the stage at once: the five-more-bubbles page is offered and
// stays while the player thinks; its close button declines, and the fail popup opens 0.5 s later.
TEST(EndOfStage, AMissedLastShotOffersFiveMoreAndItsCloseOpensTheFailedPopup) {
  Stage s;
  s.map = BeeMap();
  s.colours = "N3:100";  // a red shot beside the greens pops nothing
  Play play("missed", s);
  auto r = play.Run(std::string(kStartAndShoot) + "wait 2\ndump\nfind Btn_Close\ntap-object Btn_Close\n" +
                    EveryFrame(1));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto lines = r.json();
  auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 61u);
  const json& offered = dumps[0];
  EXPECT_EQ(offered["state"], "STATE_FAILED");
  EXPECT_EQ(offered["ingame_popup"]["state"], "PLUS_5");
  EXPECT_EQ(offered["popup"], "None");
  EXPECT_EQ(offered["balls"], 0);
  EXPECT_EQ(offered["goal"], Goal(1, 1, 0, 0, 1));
  EXPECT_EQ(offered["board"][1][5], "Red_Bubble");
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[2]["find"], "Btn_Close");
  EXPECT_TRUE(lines[2]["active"]);

  // The tap is a press and a release a frame apart; the release is taken in the frame after it.
  const double tapped = T(&offered) + 2 * kFrame;
  EXPECT_EQ(dumps[1]["ingame_popup"]["state"], "NONE");
  const json* failed = First(dumps, PopupOpen);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ((*failed)["popup"], "Failed");
  EXPECT_NEAR(T(failed) - tapped, 0.5, kTolerance);
  EXPECT_EQ(dumps.back()["popup"], "Failed");
  EXPECT_EQ(dumps.back()["state"], "STATE_FAILED");
}

// The goal card: its panel grows in over 0.5 s and shows the mode's card until 2.5 s; the panel then
// shrinks away, and until it is gone at 3.05 s its blind takes every touch. A shot tried under the blind
// fires nothing; the same shot after it fires.
TEST(EndOfStage, TheGoalCardShowsAtTheStartAndHoldsTouchesUntilItCloses) {
  Stage s;
  s.map = BeeMap();
  s.balls = "3";
  Play play("card", s);
  const std::string finds = "find Popup_CollectMode\nfind Black_BG\n";
  auto r = play.Run("dump\n" + finds + EveryFrame(2.95, finds) + "shoot-at 0 0\ndump\n" + EveryFrame(0.1, finds) +
                    "shoot-at 0 0\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Each frame's dump, with what the two finds said after it.
  struct Frame {
    double t;
    std::string popupState;
    bool found = false;  // the finds ran after this dump
    bool card = false, blind = false;
  };
  std::vector<Frame> frames;
  std::vector<json> dumps;
  for (const json& j : r.json()) {
    if (j.contains("scene")) {
      dumps.push_back(j);
      frames.push_back({j["t"].get<double>(), j["ingame_popup"]["state"]});
    } else if (j.contains("find") && !frames.empty()) {
      frames.back().found = true;
      (j["find"] == "Popup_CollectMode" ? frames.back().card : frames.back().blind) = j["active"] == true;
    }
  }
  ASSERT_EQ(dumps.size(), 1u + 177 + 1 + 6 + 1);
  auto firstWhen = [&](auto holds, double after) {
    for (const Frame& f : frames)
      if (f.found && f.t > after && holds(f)) return f.t;
    return -1.0;
  };
  const double shown = firstWhen([](const Frame& f) { return f.card; }, -1);
  const double hidden = firstWhen([](const Frame& f) { return !f.card; }, shown);
  const double open = firstWhen([](const Frame& f) { return !f.blind; }, -1);
  EXPECT_NEAR(shown, 0.5, kTolerance);
  EXPECT_NEAR(hidden, 2.5, kTolerance);
  EXPECT_NEAR(open, 3.05, kTolerance);
  for (const Frame& f : frames) {
    if (!f.found) continue;
    EXPECT_EQ(f.popupState, f.blind ? "MODE" : "NONE") << f.t;
  }
  EXPECT_TRUE(frames[0].blind);

  // The shot under the blind.
  const json& blocked = dumps[178];
  EXPECT_LT(blocked["t"].get<double>(), 3.05);
  EXPECT_EQ(blocked["ingame_popup"]["state"], "MODE");
  EXPECT_EQ(blocked["state"], "STATE_READY");
  EXPECT_EQ(blocked["balls"], 3);
  // The shot after it.
  const json& fired = dumps.back();
  EXPECT_GT(fired["t"].get<double>(), 3.05);
  EXPECT_EQ(fired["state"], "STATE_SHOOT");
  EXPECT_EQ(fired["balls"], 2);
}

// A boss stage: a honeycomb resting on greens falls once the shot pops them, and counts the goal when
// it reaches a pot; it flies to the goal picture and scores 500 where it arrives, 1.2 s later. The
// last ball is already spent as it falls: the stage is given 2.5 s before it is lost, and the honeycomb
// wins it in that time.
TEST(EndOfStage, AHoneycombDroppedIntoAPotCountsTheBossGoal) {
  Stage s;
  s.controller = 4;
  s.goal = "0,1";
  // Row 0 holds a red; a green hangs from it in row 1 beside the honeycomb, which rests on the two
  // greens of row 2. The straight shot lands below the right one: the four greens pop.
  s.map = Row({"", "", "", "N3", "", "", "", "", "", "", "", ""}) + "/" +
          Row({"", "", "", "N1", "R1:F1", "", "", "", "", "", ""}) + "/" +
          Row({"", "", "", "", "N1", "N1", "", "", "", "", "", ""});
  Play play("honeycomb", s);
  auto r = play.Run("until STATE_READY 5\nwait 1\nfind Boss_Collect_Img\nshoot-at 0 0\n" +
                    EveryFrame(4, "find Boss_Collect_Img\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<json> dumps, combs;
  for (const json& j : r.json()) {
    if (j.contains("scene")) dumps.push_back(j);
    else if (j.contains("find")) combs.push_back(j);
  }
  ASSERT_EQ(combs.size(), dumps.size() + 1);
  const double restingY = combs[0]["y"];

  const json* popped = First(dumps, [](const json& d) { return d["score"] == 80 && d["pending"] == 0; });
  ASSERT_NE(popped, nullptr);
  EXPECT_EQ((*popped)["balls"], 0);
  EXPECT_EQ((*popped)["goal"], Goal(1, 1, 0, 0, 1));

  const json* release = First(dumps, Released);
  ASSERT_NE(release, nullptr);
  EXPECT_GT(T(release), T(popped));
  EXPECT_EQ((*release)["goal"], Goal(1, 0, 1, 0, 1));
  EXPECT_EQ((*release)["state"], "STATE_SUCCESS");
  // It fell to the pots at the bottom of the play area.
  const json& combAtRelease = combs[size_t(release - dumps.data()) + 1];
  EXPECT_GT(combAtRelease["y"].get<double>(), restingY + 500);

  const json* arrival = First(dumps, Arrived);
  ASSERT_NE(arrival, nullptr);
  EXPECT_NEAR(T(arrival) - T(release), 1.2, kTolerance);
  EXPECT_EQ((*arrival)["goal"], Goal(0, 0, 0, 1, 1));
  EXPECT_EQ((*arrival)["score"], (*release)["score"].get<int>() + 500);
  EXPECT_EQ((*arrival)["state"], "STATE_SUCCESS");
  EXPECT_EQ(dumps.back()["state"], "STATE_SUCCESS");
}
