#include <gtest/gtest.h>

#include "Run.h"
#include "data/DateTime.h"

namespace {
std::string DataArg(const std::filesystem::path& dir) { return "--data-dir '" + (dir / "data").string() + "'"; }

constexpr const char* kRecordKey = "sbuncbxxfx";
constexpr const char* kBackupKey = "sbuncbxxfx_unreadable";

nlohmann::json Int(int v) { return {{"type", "int"}, {"value", v}}; }
nlohmann::json Text(const std::string& v) { return {{"type", "string"}, {"value", v}}; }

/// Writes the preferences file of the data folder under `dir`, holding `values` (key to typed value).
void PlantPrefs(const std::filesystem::path& dir, const nlohmann::json& values) {
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "prefs.json") << nlohmann::json{{"format", 1}, {"values", values}}.dump();
}

/// A record as the game saves it for a player who has cleared level 7: keys in field order, values bare,
/// every field away from its initial value, the save stamp a local time with its offset. The daily bonus
/// was never taken; that date is the minimum in UTC, which must keep its "Z".
nlohmann::ordered_json EarnedRecord() {
  using J = nlohmann::ordered_json;
  J games = J::object();
  const int results[][3] = {{1, 5200, 3}, {2, 4100, 2}, {3, 7350, 3}, {4, 2600, 1},
                            {5, 9900, 3}, {6, 3050, 1}, {7, 12040, 2}};
  for (const auto& [gid, score, stars] : results)
    games[std::to_string(gid)] = J{{"gid", gid}, {"best_score", score}, {"star_point", stars}};
  J record = J::object();
  record["Honey"] = 1234;
  record["GID"] = 7;
  record["UserGame"] = games;
  record["ItemInfo"] = J{{"item_1", 5}, {"item_2", 0}, {"item_3", 3}, {"item_4", 7}, {"item_5", 1}};
  record["AttenDateTime"] = "0001-01-01T00:00:00Z";
  record["PurchaseNoads"] = true;
  record["RateMe"] = true;
  record["SaveDateTime"] = "2024-05-17T20:14:03.1234567+02:00";
  return record;
}

struct Start {
  int exitCode = -1;
  nlohmann::json board;  // the built board of level 7, as dump prints it
  nlohmann::json prefs;  // the preferences at the end of the run
  std::string err;
};

/// Starts level 7 on the data folder under `dir` with a fixed seed.
Start StartLevel7(const std::filesystem::path& dir) {
  auto r = testrun::Run("dump\nprefs\n", DataArg(dir) + " --level 7 --seed 11", dir);
  Start s;
  s.exitCode = r.exitCode;
  s.err = r.err;
  auto json = r.json();
  if (json.size() == 2) {
    s.board = json[0]["board"];
    s.prefs = json[1];
  }
  return s;
}

/// The save stamp is the one field the game rewrites on its own: unchanged, or a local time after the
/// planted one and not after now.
void ExpectSaveStampKeptOrRenewed(const nlohmann::ordered_json& planted, const nlohmann::ordered_json& saved) {
  if (saved == planted) return;
  ASSERT_TRUE(saved.is_string()) << saved;
  auto then = DateTime::ParseIso(planted.get<std::string>());
  auto now = DateTime::ParseIso(saved.get<std::string>());
  ASSERT_TRUE(then && now) << saved;
  EXPECT_TRUE(now->kind() == DateTime::Kind::Local) << saved << " is not a local time";
  EXPECT_GT(now->ToUniversalTime().Ticks(), then->ToUniversalTime().Ticks()) << saved;
  EXPECT_LE(now->ToUniversalTime().Ticks(), DateTime::UtcNow().Ticks()) << saved;
}

/// `saved` (the stored text) holds the planted record: the same keys in the same order, every value
/// equal, the save stamp kept or renewed.
void ExpectSameRecord(const nlohmann::ordered_json& planted, const nlohmann::json& saved) {
  ASSERT_TRUE(saved.is_string()) << "no stored record: " << saved;
  auto record = nlohmann::ordered_json::parse(saved.get<std::string>(), nullptr, false);
  ASSERT_TRUE(record.is_object()) << saved;
  std::vector<std::string> plantedKeys, savedKeys;
  for (auto& [key, value] : planted.items()) plantedKeys.push_back(key);
  for (auto& [key, value] : record.items()) savedKeys.push_back(key);
  EXPECT_EQ(savedKeys, plantedKeys);
  for (auto& [key, value] : planted.items()) {
    if (key == "SaveDateTime") continue;
    EXPECT_EQ(record[key], value) << key;
  }
  ExpectSaveStampKeptOrRenewed(planted["SaveDateTime"], record["SaveDateTime"]);
}
}  // namespace

TEST(GameBinary, LevelOptionLoadsTheStageRecordIntoDump) {
  auto dir = testrun::TempDir("level");
  auto r = testrun::Run("dump\n", DataArg(dir) + " --level 3", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = r.json().at(0);
  EXPECT_EQ(d["level"], 3);
  ASSERT_TRUE(d["stage"].is_object());
  EXPECT_EQ(d["stage"]["gid"], "3");
  EXPECT_TRUE(d["stage"]["controller"].is_number_integer());
  EXPECT_TRUE(d["mode"].is_string());
  EXPECT_EQ(d["scene"], "GamePlay");
  // The built board: rows top to bottom, twelve cells each, bubble names where the map places them.
  ASSERT_TRUE(d["board"].is_array());
  ASSERT_FALSE(d["board"].empty());
  int bubbles = 0;
  for (auto& row : d["board"]) {
    EXPECT_EQ(row.size(), 12u);
    for (auto& cell : row) bubbles += !cell.get<std::string>().empty();
  }
  EXPECT_GT(bubbles, 10);
  std::filesystem::remove_all(dir);
}

// The player has cleared level 7 and failed it six times since: the board builder eases exactly that
// level (fewer colour clusters), so the board of `--level 7` shows whether the game read the record's
// GID. The record itself is only re-saved when something changes it; whatever the game writes back must
// be the planted record, field by field, run after run.
TEST(GameBinary, PlayersRecordSurvivesTwoRunsOnOneDataFolder) {
  auto dir = testrun::TempDir("record");
  const nlohmann::ordered_json record = EarnedRecord();
  PlantPrefs(dir, {{"failCount", Int(6)}, {kRecordKey, Text(record.dump())}});
  auto unrecorded = testrun::TempDir("record-none");
  PlantPrefs(unrecorded, {{"failCount", Int(6)}});
  const nlohmann::json defaultBoard = StartLevel7(unrecorded).board;
  ASSERT_TRUE(defaultBoard.is_array() && !defaultBoard.empty());

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Start s = StartLevel7(dir);
    ASSERT_EQ(s.exitCode, 0) << s.err;
    EXPECT_EQ(s.err.find("user record"), std::string::npos) << s.err;
    EXPECT_FALSE(s.prefs.contains(kBackupKey)) << s.prefs.dump();
    EXPECT_TRUE(s.board != defaultBoard) << "level 7 was built as for a player who has cleared nothing";

    ExpectSameRecord(record, s.prefs.value(kRecordKey, nlohmann::json()));
  }
  // What the last run left in the file.
  nlohmann::json file = nlohmann::json::parse(std::ifstream(dir / "data" / "prefs.json"), nullptr, false);
  ASSERT_TRUE(file.is_object()) << "prefs.json is not JSON";
  ExpectSameRecord(record, file["values"][kRecordKey]["value"]);
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(unrecorded);
}

// A stored record the game cannot read is kept aside once, under its own key, and the game starts from
// the initial record: level 7 is built as for a player who has cleared nothing.
TEST(GameBinary, UnreadablePlayersRecordIsKeptAsideAndNotTakenAsRead) {
  auto unrecorded = testrun::TempDir("record-none");
  PlantPrefs(unrecorded, {{"failCount", Int(6)}});
  const nlohmann::json defaultBoard = StartLevel7(unrecorded).board;
  std::filesystem::remove_all(unrecorded);

  const std::string whole = EarnedRecord().dump();
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"not an object", "[" + whole + "]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = testrun::TempDir("record-bad");
    PlantPrefs(dir, {{"failCount", Int(6)}, {kRecordKey, Text(c.text)}});
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      Start s = StartLevel7(dir);
      ASSERT_EQ(s.exitCode, 0) << s.err;
      EXPECT_NE(s.err.find("user record"), std::string::npos) << s.err;
      EXPECT_EQ(s.prefs.value(kBackupKey, ""), c.text) << s.prefs.dump();
      EXPECT_FALSE(s.prefs.contains(std::string(kBackupKey) + "_2")) << s.prefs.dump();
      EXPECT_EQ(s.board, defaultBoard);
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(GameBinary, MalformedStageRecordFromAssetsIsRefusedWithoutACrash) {
  auto dir = testrun::TempDir("badstage");
  std::filesystem::create_directories(dir / "assets" / "MapData");
  { std::ofstream(dir / "assets" / "MapData" / "map_2") << "{\"gid\": \"2\", \"controller\": \"four\", \"balls\": "; }
  auto r = testrun::Run("wait 0.1\ndump\n", DataArg(dir) + " --assets '" + (dir / "assets").string() + "' --level 2",
                        dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = r.json().at(0);
  EXPECT_EQ(d["level"], 2);
  EXPECT_TRUE(d["stage"].is_null());
  EXPECT_TRUE(d["board"].is_null() || d["board"].empty()) << d["board"].dump();
  EXPECT_NE(r.err.find("level 2 has no readable stage record"), std::string::npos) << r.err;
  std::filesystem::remove_all(dir);
}
