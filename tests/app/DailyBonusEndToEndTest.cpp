// The daily bonus through the game binary: a first visit, the same date, the next day, the same day of
// the next month, the double, and a date changed in the middle of a run.
#include <gtest/gtest.h>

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

}  // namespace
