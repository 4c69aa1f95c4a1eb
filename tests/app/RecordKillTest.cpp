// The game binary killed outright (SIGKILL) at many moments around the save of a cleared stage's
// result: the preferences file it leaves is always whole and holds the player's record either as it was
// before the clear or as the clear wrote it, never a mix and never a torn file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PlayerRecord.h"
#include "Run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kLevel = 1;
constexpr int kMoments = 100;
constexpr int kBatch = 10;    // children run at once
constexpr int kWatched = 90;  // frames reported around the popup's opening

// The record planted before the run: level 1 cleared once with one star and 100 points.
json BeforeRecord() {
  return {{"Honey", 77}, {"GID", 0}, {"UserGame", {{"1", {{"gid", 1}, {"best_score", 100}, {"star_point", 1}}}}}};
}

// What the clear writes: the better score and stars, and level 1 as the highest cleared.
json AfterRecord() {
  return {{"Honey", 77}, {"GID", 1}, {"UserGame", {{"1", {{"gid", 1}, {"best_score", 560}, {"star_point", 2}}}}}};
}

// The fields the clear touches, with the honey as a witness that the rest is the same record.
json Essentials(const json& record) {
  return {{"Honey", record.value("Honey", json())}, {"GID", record.value("GID", json())},
          {"UserGame", record.value("UserGame", json())}};
}

// The stage: the straight green shot frees the bee, 560 points, two stars (see the end-to-end tests of
// the result popups). The script reports the clear popup's object at every frame around its opening.
json StageRecord() {
  auto row = [](std::initializer_list<const char*> cells) { return testrun::Row(cells); };
  const std::string map = row({"", "", "", "", "", "N1", "N1", "", "", "", "", ""}) + "/" +
                          row({"", "", "", "", "R1:Q1", "", "", "", "", "", ""});
  return {{"gid", "1"},          {"balls", "1"},        {"map_data", map},          {"cluster_count", "0"},
          {"color_count", "N1:100"}, {"pot_count", "1,1"}, {"controller", 1},         {"star_point_1", "50"},
          {"star_point_2", "400"}, {"star_point_3", "1000"}};
}

std::string Script() {
  std::string s = "until STATE_READY 5\nwait 1\nshoot-at 0 0\nwait 4.9\n";
  for (int i = 0; i < kWatched; ++i) s += "wait 0.0167\nfind Popups/Popup_Completed\n";
  return s + "wait 1\n";
}

struct Outcome {
  bool whole = false;         // the file and the record in it parse
  bool before = false, after = false;
  bool sawPopup = false;      // a line read before the kill showed the popup open (its save done)
  std::string detail;
};

// Starts the binary on `dataDir`, reads its report lines until `killAfter` of them have come, waits
// `delay`, kills it and reads what it left.
Outcome KillOnce(const fs::path& assets, const fs::path& dataDir, const fs::path& script, int killAfter,
                 std::chrono::microseconds delay) {
  Outcome o;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    o.detail = "no pipe";
    return o;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string binary = testrun::Binary().string();
  std::vector<std::string> args = {binary,   "--headless", "--script",        script.string(), "--level",
                                   std::to_string(kLevel), "--seed", "5", "--assets", assets.string(),
                                   "--data-dir", dataDir.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    o.detail = "cannot start the binary";
    return o;
  }
  FILE* out = ::fdopen(pipeFds[0], "r");
  char* line = nullptr;
  size_t cap = 0;
  for (int seen = 0; seen < killAfter && ::getline(&line, &cap, out) > 0;) {
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.contains("find")) continue;
    ++seen;
    if (j["active"] == true) o.sawPopup = true;
  }
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::free(line);
  std::fclose(out);

  std::ifstream in(dataDir / "prefs.json");
  std::stringstream text;
  text << in.rdbuf();
  json prefs = json::parse(text.str(), nullptr, false);
  if (prefs.is_discarded() || !prefs.contains("values")) {
    o.detail = "prefs.json is not whole: " + text.str().substr(0, 200);
    return o;
  }
  const json& stored = prefs["values"][testrun::kUserRecordKey];
  json record = stored.is_object() && stored["value"].is_string()
                    ? json::parse(stored["value"].get<std::string>(), nullptr, false)
                    : json();
  if (!record.is_object()) {
    o.detail = "no readable user record: " + stored.dump().substr(0, 200);
    return o;
  }
  o.whole = true;
  const json got = Essentials(record);
  o.before = got == Essentials(BeforeRecord());
  o.after = got == Essentials(AfterRecord());
  if (!o.before && !o.after) o.detail = "a record neither before nor after: " + got.dump();
  return o;
}

}  // namespace

TEST(RecordKill, AKilledRunLeavesTheRecordBeforeOrAfterTheClear) {
  const fs::path dir = testrun::TempDir("record-kill");
  fs::create_directories(dir / "assets" / "MapData");
  std::ofstream(dir / "assets" / "MapData" / "map_1") << StageRecord().dump();
  const fs::path script = dir / "script.txt";
  std::ofstream(script) << Script();
  const json planted{{"format", 1},
                     {"values",
                      {{"1tut", testrun::IntPref(1)},
                       {testrun::kUserRecordKey, {{"type", "string"}, {"value", BeforeRecord().dump()}}}}}};

  std::mt19937 random(20240520);
  std::uniform_int_distribution<int> frame(0, kWatched);
  std::uniform_int_distribution<int> micros(0, 400);
  std::vector<Outcome> outcomes(kMoments);
  std::vector<int> killAfter(kMoments);
  for (int first = 0; first < kMoments; first += kBatch) {
    std::vector<std::thread> batch;
    for (int i = first; i < first + kBatch && i < kMoments; ++i) {
      const fs::path data = dir / ("run-" + std::to_string(i)) / "data";
      fs::create_directories(data);
      std::ofstream(data / "prefs.json") << planted.dump();
      killAfter[i] = frame(random);
      const auto delay = std::chrono::microseconds(micros(random));
      batch.emplace_back([&, i, data, delay] { outcomes[i] = KillOnce(dir / "assets", data, script, killAfter[i], delay); });
    }
    for (std::thread& t : batch) t.join();
  }

  int before = 0, after = 0;
  for (int i = 0; i < kMoments; ++i) {
    const Outcome& o = outcomes[i];
    SCOPED_TRACE("moment " + std::to_string(i) + ", killed after frame line " + std::to_string(killAfter[i]));
    ASSERT_TRUE(o.whole) << o.detail;
    EXPECT_TRUE(o.before || o.after) << o.detail;
    // Once the popup was seen open, its save had been made.
    if (o.sawPopup) {
      EXPECT_TRUE(o.after);
    }
    before += o.before;
    after += o.after;
  }
  std::printf("record kill: %d runs left the record before the clear, %d after it\n", before, after);
  // A run that is not killed saves the clear's record (the stage and script reach it).
  const fs::path full = dir / "full" / "data";
  fs::create_directories(full);
  std::ofstream(full / "prefs.json") << planted.dump();
  const Outcome finished = KillOnce(dir / "assets", full, script, kWatched + 100, std::chrono::milliseconds(0));
  EXPECT_TRUE(finished.sawPopup);
  EXPECT_TRUE(finished.after) << finished.detail;
  fs::remove_all(dir);
}
