// The boosters and their purchase with honey through the game binary's script driver, on stage records
// of its own and a planted player record: each booster armed, used and given back through its button,
// a booster page's offer bought or refused for want of honey, five more bubbles bought when the balls
// have run out, and a purchase that stays on the device.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlayerRecord.h"
#include "Run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testrun::Boosters;
using testrun::Dumps;
using testrun::Row;

// Every booster is unlocked by its table level here, and the level has no tutorial.
constexpr int kLevel = 27;

struct Stage {
  std::string map;
  std::string balls = "10";
  std::string colours = "N1:100";  // the queue draws green
};

json Record(const Stage& s, int level = kLevel) {
  return {{"gid", std::to_string(level)}, {"balls", s.balls},          {"map_data", s.map},
          {"cluster_count", "0"},         {"color_count", s.colours},   {"pot_count", "1,1"},
          {"controller", 1},              {"star_point_1", "10"},       {"star_point_2", "20"},
          {"star_point_3", "30"}};
}

// A stage played by a player with `honey` and the `owned` boosters.
struct Play : testrun::StagePlay {
  Play(const std::string& name, const Stage& s, int honey, const Boosters& owned, json extra = json::object())
      : StagePlay("boosters-" + name, kLevel, Record(s)) {
    extra[testrun::kUserRecordKey] = testrun::UserRecordPref(honey, owned);
    testrun::PlantPrefs(*this, extra);
  }
};

// Three full rows: purples, then the bee on the left and ten reds, then yellows. Nothing falls when a
// few cells in the middle go.
std::string ThreeRows() {
  auto full = [](const char* code, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::string(code);
    return out;
  };
  return full("N2", 12) + "/R1:Q1," + full("N3", 10) + "/" + full("N4", 12);
}

// Fourteen rows, down past the middle of the screen, under the purchase page's buy buttons.
std::string DeepRows() {
  std::string out = ThreeRows();
  for (int row = 3; row < 14; ++row) out += row % 2 ? "/N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N3" : "/N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4";
  return out;
}

// The stage starts, the goal card closes, the swatter's button has been polled.
const char* kStart = "until STATE_READY 5\nwait 1\n";

json Booster(const json& d, const char* name) { return d["boosters"][name]; }

// `board` with the cells in `gone` emptied.
json Without(json board, const std::vector<std::pair<int, int>>& gone) {
  for (auto [x, y] : gone) board[size_t(y)][size_t(x)] = "";
  return board;
}

json StoredRecord(const testrun::Result& r) {
  auto lines = r.json();
  return lines.empty() ? json() : testrun::StoredUserRecord(lines.back());
}

}  // namespace

// The rainbow button turns the ready bubble into a rainbow ball and takes one rainbow; pressed again it
// gives the rainbow back and the bubble its colour and picture. The fireball button does the same, and
// an armed fireball fired burns the cells its straight path crosses, costing no ball.
TEST(Boosters, TheRainbowAndTheFireballAreArmedAndGivenBackByTheirButtonsAndTheFireballBurnsItsPath) {
  Stage s;
  s.map = ThreeRows();
  Play play("balls", s, 0, {2, 0, 0, 0, 2});
  auto r = play.Run(std::string(kStart) +
                    "dump\n"
                    "tap-object Item_Rainbow\nwait 0.2\ndump\n"
                    "tap-object Item_Rainbow\nwait 0.2\ndump\n"
                    "tap-object Item_Fireball\nwait 0.2\ndump\n"
                    "tap-object Item_Fireball\nwait 0.2\ndump\n"
                    "tap-object Item_Fireball\nwait 0.2\ndump\n"
                    "shoot-at 0 0\nuntil STATE_READY 5\nwait 1\ndump\nprefs\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  ASSERT_EQ(d.size(), 7u);
  const json& start = d[0];
  ASSERT_EQ(start["ready"], "Green_Bubble");

  struct Step {
    const char* what;
    const char* booster;
    bool armed;
    int count;
    const char* ready;  // nullptr: the ready bubble as at the start
  } steps[] = {
      {"rainbow armed", "Rainbow", true, 1, "RainBowBall"},
      {"rainbow given back", "Rainbow", false, 2, nullptr},
      {"fireball armed", "Fireball", true, 1, "FireBall"},
      {"fireball given back", "Fireball", false, 2, nullptr},
      {"fireball armed again", "Fireball", true, 1, "FireBall"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(step.what);
    const json& now = d[i + 1];
    EXPECT_EQ(now["state"], "STATE_READY");
    EXPECT_EQ(Booster(now, step.booster)["armed"], step.armed);
    EXPECT_EQ(Booster(now, step.booster)["count"], step.count);
    if (step.ready) {
      EXPECT_EQ(now["ready"], step.ready);
      EXPECT_NE(now["shooter"][0], start["shooter"][0]);
    } else {
      EXPECT_EQ(now["ready"], start["ready"]);
      EXPECT_EQ(now["shooter"], start["shooter"]) << "the ready bubble shows its own colour again";
    }
    EXPECT_EQ(now["next"], start["next"]);
    EXPECT_EQ(now["balls"], 10);
  }

  // Fired straight up from the cannon below columns 5 and 6: the two cells of each even row it passes
  // between and the odd row's cell it passes through are gone; every other cell stands.
  const json& fired = d[6];
  EXPECT_EQ(Booster(fired, "Fireball")["armed"], false);
  EXPECT_EQ(Booster(fired, "Fireball")["count"], 1);
  EXPECT_EQ(Booster(fired, "Rainbow")["count"], 2);
  EXPECT_EQ(fired["balls"], 10);
  EXPECT_EQ(fired["ready"], start["next"]);
  EXPECT_EQ(fired["board"], Without(start["board"], {{5, 0}, {6, 0}, {5, 1}, {5, 2}, {6, 2}}));
  EXPECT_GT(fired["score"].get<int>(), 0);
  const json record = StoredRecord(r);
  EXPECT_EQ(record["ItemInfo"]["item_1"], 2);
  EXPECT_EQ(record["ItemInfo"]["item_5"], 1);
}

// The hammer button arms the hammer (the board waits for a tap) and takes one hammer; pressed again it
// gives it back and the board is ready. Armed again, a tap on a cell strikes it and its six
// neighbours; what they held stays up, and the turn comes back without a ball spent.
TEST(Boosters, TheHammerStrikesACellAndItsRingAndASecondPressGivesItBack) {
  Stage s;
  s.map = ThreeRows();
  Play play("hammer", s, 0, {0, 0, 1, 0, 0});
  auto r = play.Run(std::string(kStart) +
                    "dump\n"
                    "tap-object Item_Hammer\nwait 0.2\ndump\n"
                    "tap-object Item_Hammer\nwait 0.2\ndump\n"
                    "tap-object Item_Hammer\nwait 0.2\ndump\n"
                    "tap-cell 8 1\nwait 0.1\nuntil STATE_READY 5\nwait 0.5\ndump\nprefs\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  ASSERT_EQ(d.size(), 5u);
  const json& start = d[0];
  struct Step {
    const char* what;
    const char* state;
    bool armed;
    int count;
  } steps[] = {
      {"armed", "STATE_HAMMER", true, 0},
      {"given back", "STATE_READY", false, 1},
      {"armed again", "STATE_HAMMER", true, 0},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].what);
    EXPECT_EQ(d[i + 1]["state"], steps[i].state);
    EXPECT_EQ(Booster(d[i + 1], "Hammer")["armed"], steps[i].armed);
    EXPECT_EQ(Booster(d[i + 1], "Hammer")["count"], steps[i].count);
    EXPECT_EQ(d[i + 1]["board"], start["board"]);
  }

  const json& struck = d[4];
  EXPECT_EQ(struck["state"], "STATE_READY");
  EXPECT_EQ(Booster(struck, "Hammer")["armed"], false);
  EXPECT_EQ(Booster(struck, "Hammer")["count"], 0);
  EXPECT_EQ(struck["balls"], 10);
  // Cell (8, 1) of an odd row and its ring: left and right, and the two above and below it.
  EXPECT_EQ(struck["board"], Without(start["board"], {{8, 1}, {7, 1}, {9, 1}, {8, 0}, {9, 0}, {8, 2}, {9, 2}}));
  EXPECT_EQ(struck["pending"], 0);
  EXPECT_EQ(StoredRecord(r)["ItemInfo"]["item_3"], 0);
}

// The long guide is switched on for the rest of the stage. The swatter chases away the ant that a
// popped marker brought onto the field: the ant is gone, the pots it carried off are home again, and
// play resumes when the swatter has done (2 s).
TEST(Boosters, TheLongGuideStaysOnAndTheSwatterSweepsTheFieldInsects) {
  Stage s;
  // A straight purple shot pops the purple pair carrying the ant's marker; the red holding the bee and
  // one bubble of each colour stay.
  s.map = "N3,0,N1,N2,0,N2:O3,N2,0,N4,0,0,N3/" + Row({"R1:Q1", "", "", "", "", "", "", "", "", "", "N3"}) + "/" +
          Row({"", "", "", "", "", "", "", "", "", "", "N3", ""});
  s.balls = "12";
  s.colours = "N2:100";
  Play play("swatter", s, 0, {0, 1, 0, 1, 0});
  auto r = play.Run(std::string(kStart) +
                    "dump\n"
                    "tap-object Item_LongGuide\nwait 0.2\ndump\n"
                    "shoot-at 0 0\nwait 1.5\ndump\n"
                    "tap-object Item_Swatter\nwait 0.2\ndump\n"
                    "wait 2.5\ndump\nprefs\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = Dumps(r);
  ASSERT_EQ(d.size(), 5u);
  const json& start = d[0];
  EXPECT_EQ(Booster(start, "Swatter")["unlocked"], true);

  const json& guided = d[1];
  EXPECT_EQ(Booster(guided, "LongGuide")["armed"], true);
  EXPECT_EQ(Booster(guided, "LongGuide")["count"], 0);
  EXPECT_EQ(guided["state"], "STATE_READY");

  const json& antOut = d[2];
  EXPECT_EQ(antOut["balls"], 11);
  EXPECT_EQ(Booster(antOut, "LongGuide")["armed"], true) << "the long guide serves every shot";
  ASSERT_EQ(antOut["insects"].size(), 1u);
  EXPECT_EQ(antOut["insects"][0]["type"], "Obstacle_Ant");
  EXPECT_NE(antOut["pots"], start["pots"]);

  const json& sweeping = d[3];
  EXPECT_EQ(sweeping["state"], "STATE_TORNADO");
  EXPECT_EQ(Booster(sweeping, "Swatter")["armed"], true);
  EXPECT_EQ(Booster(sweeping, "Swatter")["count"], 0);

  const json& swept = d[4];
  EXPECT_EQ(swept["state"], "STATE_READY");
  EXPECT_EQ(swept["insects"], json::array());
  EXPECT_EQ(swept["flags"]["isAnt"], false);
  EXPECT_EQ(swept["pots"], start["pots"]);
  EXPECT_EQ(Booster(swept, "Swatter")["armed"], false);
  EXPECT_EQ(Booster(swept, "LongGuide")["armed"], true);
  EXPECT_EQ(swept["balls"], 11) << "the swatter spends no ball";
  const json record = StoredRecord(r);
  EXPECT_EQ(record["ItemInfo"]["item_2"], 0);
  EXPECT_EQ(record["ItemInfo"]["item_4"], 0);
}

// With no rainbow left its button opens the rainbow page, on sale: three offers with both prices. The
// middle offer (3 for 57 honey) is bought with exactly 57 honey: the honey is spent, the rainbows added
// and saved, the page closed and one rainbow armed at once. One honey short, the honey store opens
// and nothing is spent.
TEST(BoosterPurchase, HoneyEqualToThePriceBuysAndArmsTheBoosterOneLessOpensTheHoneyStore) {
  struct Case {
    int honey;
    bool bought;
  } cases[] = {{57, true}, {56, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.honey);
    Stage s;
    s.map = ThreeRows();
    Play play("buy-" + std::to_string(c.honey), s, c.honey, {0, 0, 0, 0, 0});
    auto r = play.Run(std::string(kStart) + "tap-object Item_Rainbow\nwait 0.2\ndump\ntap-object Btn_Buy_2\nwait 0.2\ndump\nprefs\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto d = Dumps(r);
    ASSERT_EQ(d.size(), 2u);
    const json& page = d[0];
    EXPECT_EQ(page["ingame_popup"]["state"], "RAINBOW");
    EXPECT_EQ(page["ingame_popup"]["page"], "Rainbow");
    const json offers = json::parse(R"([
      {"shown": true, "count": "x 1", "price": "", "sale": "21", "normal": "30", "saleTag": true},
      {"shown": true, "count": "x 3", "price": "", "sale": "57", "normal": "82", "saleTag": true},
      {"shown": true, "count": "x 5", "price": "", "sale": "87", "normal": "128", "saleTag": true}])");
    EXPECT_EQ(page["ingame_popup"]["slots"], offers);
    EXPECT_EQ(Booster(page, "Rainbow")["count"], 0);
    EXPECT_EQ(page["ready"], "Green_Bubble");

    const json& after = d[1];
    const json record = StoredRecord(r);
    if (c.bought) {
      EXPECT_EQ(after["honey"], 0);
      EXPECT_EQ(Booster(after, "Rainbow")["count"], 2) << "three bought, one armed at once";
      EXPECT_EQ(Booster(after, "Rainbow")["armed"], true);
      EXPECT_EQ(after["ready"], "RainBowBall");
      EXPECT_EQ(after["ingame_popup"]["state"], "NONE");
      EXPECT_TRUE(after["ingame_popup"]["slots"].is_null());
      EXPECT_EQ(after["popup"], "None");
      EXPECT_EQ(after["state"], "STATE_READY");
      EXPECT_EQ(record["Honey"], 0);
      EXPECT_EQ(record["ItemInfo"]["item_1"], 2);
    } else {
      EXPECT_EQ(after["popup"], "HoneyStore");
      EXPECT_EQ(after["honey"], c.honey);
      EXPECT_EQ(Booster(after, "Rainbow")["count"], 0);
      EXPECT_EQ(Booster(after, "Rainbow")["armed"], false);
      EXPECT_EQ(after["ready"], "Green_Bubble");
      EXPECT_EQ(record["Honey"], c.honey);
      EXPECT_EQ(record["ItemInfo"]["item_1"], 0);
    }
  }
}

// A last shot that frees nothing loses the stage and offers five more bubbles for 90 honey. With 90
// honey the buy button spends it all and play resumes with five balls, a ready and a next bubble; the
// tap on the button is no shot, and the next shot spends the first of the five. With 89 the honey
// store opens over the offer and the stage stays lost.
TEST(BoosterPurchase, FiveMoreBubblesBoughtWhenTheBallsRunOutResumePlay) {
  struct Case {
    int honey;
    bool bought;
  } cases[] = {{90, true}, {89, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.honey);
    Stage s;
    // Two greens in row 0 and a bee below the left one: the red shot lands beside them and pops nothing.
    s.map = Row({"", "", "", "", "", "N1", "N1", "", "", "", "", ""}) + "/" +
            Row({"", "", "", "", "R1:Q1", "", "", "", "", "", ""});
    s.balls = "1";
    s.colours = "N3:100";
    Play play("five-" + std::to_string(c.honey), s, c.honey, {0, 0, 0, 0, 0});
    auto r = play.Run(std::string(kStart) +
                      "shoot-at 0 0\nwait 2\ndump\n"
                      "tap-object Btn_Buy\nwait 0.1\ndump\n"
                      "wait 1\ndump\n"
                      "shoot-at 0 0\nwait 0.1\ndump\nprefs\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto d = Dumps(r);
    ASSERT_EQ(d.size(), 4u);
    const json& offered = d[0];
    EXPECT_EQ(offered["state"], "STATE_FAILED");
    EXPECT_EQ(offered["balls"], 0);
    EXPECT_EQ(offered["ingame_popup"]["state"], "PLUS_5");
    EXPECT_EQ(offered["ingame_popup"]["page"], "Plus_bubble5");

    if (c.bought) {
      for (size_t i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i]["balls"], 5);
        EXPECT_EQ(d[i]["state"], "STATE_READY");
        EXPECT_TRUE(d[i]["ready"].is_string());
        EXPECT_TRUE(d[i]["next"].is_string());
        EXPECT_EQ(d[i]["honey"], 0);
        EXPECT_EQ(d[i]["ingame_popup"]["state"], "NONE");
        EXPECT_EQ(d[i]["popup"], "None");
        EXPECT_EQ(d[i]["character"], "Bubbles5");
      }
      EXPECT_EQ(d[3]["state"], "STATE_SHOOT");
      EXPECT_EQ(d[3]["balls"], 4);
      EXPECT_EQ(StoredRecord(r)["Honey"], 0);
    } else {
      for (size_t i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i]["popup"], "HoneyStore");
        EXPECT_EQ(d[i]["balls"], 0);
        EXPECT_EQ(d[i]["state"], "STATE_FAILED");
        EXPECT_EQ(d[i]["honey"], c.honey);
      }
      EXPECT_EQ(StoredRecord(r)["Honey"], c.honey);
    }
  }
}

namespace {

// A local server on 127.0.0.1 at an ephemeral port that counts every request it is sent.
class CountingServer {
 public:
  CountingServer() {
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.status = 404;
      return httplib::Server::HandlerResponse::Handled;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CountingServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int requests() const { return requests_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
};

// The packaged build settings with "ServerURL" set to `url`, or removed when `url` is empty, written
// over the packaged file in the run's own assets.
void OverrideServerUrl(const testrun::StagePlay& play, const std::string& url) {
  json settings = json::parse(std::ifstream(fs::path(BS_ASSETS_DIR) / "Settings" / "build_settings.json"));
  ASSERT_TRUE(settings.contains("ServerURL"));
  if (url.empty()) settings.erase("ServerURL");
  else settings["ServerURL"] = url;
  fs::create_directories(play.dir / "assets" / "Settings");
  std::ofstream(play.dir / "assets" / "Settings" / "build_settings.json") << settings.dump(2);
}

}  // namespace

// A hammer bought while the build settings name a game server: the purchase completes on the device
// and the server hears nothing, from the start of the stage to its end. The bought hammer is armed at
// once and waits for its own tap: the buy button's tap strikes none of the bubbles under it. (The run
// without the setting shows that the game reads the overriding settings.)
TEST(BoosterPurchase, APurchaseCompletesOnTheDeviceAndSendsNothingToTheGameServer) {
  CountingServer server;
  const std::string missing = "build setting \"ServerURL\" is missing";
  const std::string script =
      std::string(kStart) + "dump\ntap-object Item_Hammer\nwait 0.2\ntap-object Btn_Buy_1\nwait 1\ndump\nprefs\n";
  for (const std::string& url : {std::string(), server.url()}) {
    SCOPED_TRACE(url.empty() ? "no server setting" : url);
    Stage s;
    s.map = DeepRows();
    Play play(url.empty() ? "server-none" : "server", s, 25, {0, 0, 0, 0, 0});
    OverrideServerUrl(play, url);
    auto r = play.Run(script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find(missing) != std::string::npos, url.empty()) << r.err;
    auto d = Dumps(r);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1]["honey"], 0);
    EXPECT_EQ(d[1]["state"], "STATE_HAMMER") << "the bought hammer is armed at once";
    EXPECT_EQ(Booster(d[1], "Hammer")["armed"], true);
    EXPECT_EQ(Booster(d[1], "Hammer")["count"], 0);
    EXPECT_EQ(d[1]["board"], d[0]["board"]);
    EXPECT_EQ(StoredRecord(r)["Honey"], 0);
  }
  EXPECT_EQ(server.requests(), 0);
}
