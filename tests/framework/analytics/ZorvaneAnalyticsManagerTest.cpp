/*
 * Drives the event collector against a local server and a real restore file. Logged events join a
 * queue that is written to disk, are sent one at a time, and leave the queue when a reply delivers
 * or drops them; other failures lead to a timed retry or to a rest until the next start. Make()
 * stands for a new start: it rebuilds the collector, and SetUpConfig then reads back what the file
 * holds. Replies are scripted before the events are logged, and nothing is delivered unless the
 * world is stepped.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "framework/analytics/AnalyticsTestServer.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/analytics/ZorvaneAnalyticsLocalBackUp.h"
#include "framework/analytics/ZorvaneAnalyticsManager.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/EndpointRule.h"
#include "framework/core/ResourcesAssetManager.h"
#include "framework/core/UserInformation.h"
#include "platform/DeviceId.h"

using namespace Zorvane::Analytics;
using analytics_test::Advance;
using analytics_test::StepUntil;
using analytics_test::TestServer;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "test-key-4f1c9a";

// The registered and session_start events are off by default, so a test counts only the events it
// logs itself.
ZorvaneAnalyticsConfig Config(const std::string& url, float retry = 2, bool registered = false, bool session = false) {
  ZorvaneAnalyticsConfig c;
  c._liveURL = url;
  c._liveAndroidAPIKey = kKey;
  c._retryDuration = retry;
  c._sendRegisteredEvent = registered;
  c._sendSessionStartEvent = session;
  return c;
}

// The replacement text keeps a missing file apart from an empty one.
std::string ReadFile(const fs::path& file) { return engine::ReadFileText(file).value_or("<none>"); }

/// A collector over the framework's host, the packaged-resource loader and the real restore file in a
/// sandboxed data folder, with a local endpoint. Make() builds it anew, as a new start of the app.
class AnalyticsCollector : public ::testing::Test {
 protected:
  // The data folder has to be in place before Make() builds the backup, so the restore file lands
  // in the sandbox.
  void SetUp() override {
    engine::Paths::SetDataDir(sandbox.dir / "data");
    Make();
  }
  // The collector goes first, while the data folder still points into the sandbox. The crash
  // switch is global; left on, it would also stop the file writes of later tests.
  void TearDown() override {
    collector.reset();
    engine::SetAtomicWriteCrashForTests(false);
    engine::Paths::Reset();
  }
  void Make() {
    // Destroyed before backUp is replaced, because the collector was built on the object that
    // backUp owns.
    collector.reset();
    backUp = std::make_unique<ZorvaneAnalyticsLocalBackUp>();
    collector = std::make_unique<ZorvaneAnalyticsManager>(*backUp, assets, host, user);
  }
  fs::path RestoreFile() const { return sandbox.dir / "data" / "AppEventRestore.json"; }
  json RestoredQueue() const {
    // The file starts with the three-byte UTF-8 byte-order mark, which is checked and then skipped
    // before parsing.
    std::string text = ReadFile(RestoreFile());
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    return json::parse(text.substr(3));
  }
  std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const auto& s : server.seen()) names.push_back(json::parse(s.body).at("ev_name").get<std::string>());
    return names;
  }
  bool DeliverAll() {
    // Waits for the collector to be idle as well as empty, so no request of this round runs on
    // into the next.
    return StepUntil(world, [&] { return collector->queue().empty() && !collector->sending(); });
  }

  framework_test::Sandbox sandbox{"analytics"};
  engine::World world;
  Zorvane::Util::CoroutineManager& host = *Zorvane::Util::CoroutineManager::Instance();
  Zorvane::AssetManagement::ResourcesAssetManager assets{host};
  Zorvane::UserId::UserInformation user{std::string("user-1"), std::string("partner-1")};
  TestServer server;
  // Declared after everything the collector is built from and before the collector, so that the
  // collector is destroyed first and the backup after it.
  std::unique_ptr<ZorvaneAnalyticsLocalBackUp> backUp;
  std::unique_ptr<ZorvaneAnalyticsManager> collector;
};

// The registered event carries a null user id, the device identifier and an empty list;
// session_start carries both ids and null parameters. The third body is compared as text, which
// fixes its key order and its number format: 1.23456789 is sent as 1.234568, and the float 0.1f as
// 0.1, not 0.10000000149011612.
TEST_F(AnalyticsCollector, SendsEachEventAsAPutOfItsJsonWithTheKeyHeaderAndNeverLogsKeyOrBody) {
  engine::LogCapture log;
  collector->SetUpConfig(Config(server.Url("/events"), 2, /*registered=*/true, /*session=*/true));
  collector->Initialize();
  collector->LogEvent("level_start", std::vector<EventParam>{EventParam("d", 1.23456789), EventParam("f", 0.1f),
                                                             EventParam("i", 7), EventParam("s", std::string("abc"))});
  ASSERT_TRUE(DeliverAll());

  const auto seen = server.seen();
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& s : seen) {
    EXPECT_EQ(s.method, "PUT");
    EXPECT_EQ(s.contentType, "application/json");
    EXPECT_EQ(s.apiKey, kKey);
  }
  const std::string device = platform::DeviceId::UniqueIdentifier();
  EXPECT_EQ(json::parse(seen[0].body),
            json::parse(R"({"ev_name":"registered","user_id":null,"p_user_id":")" + device + R"(","params":[]})"));
  EXPECT_EQ(json::parse(seen[1].body),
            json::parse(R"({"ev_name":"session_start","user_id":"user-1","p_user_id":"partner-1","params":null})"));
  EXPECT_EQ(seen[2].body,
            R"({"ev_name":"level_start","p_user_id":"partner-1","params":[)"
            R"({"key":"d","numeric_value":1.234568,"string_value":null},)"
            R"({"key":"f","numeric_value":0.1,"string_value":null},)"
            R"({"key":"i","numeric_value":7,"string_value":null},)"
            R"({"key":"s","numeric_value":null,"string_value":"abc"}],)"
            R"("user_id":"user-1"})");

  EXPECT_EQ(engine::Prefs::GetInt("zorvane_app_event_registered_event"), 1);
  // Once all is delivered the file stays and holds an empty array.
  EXPECT_EQ(RestoredQueue(), json::array());
  // The key and the parameter value "abc" were both sent in this test, so either one in a log line
  // would mean that secrets or event contents leak into the log.
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("abc"), std::string::npos) << line.text;
  }
}

// The file is read straight after LogEvent with no world step between, so each event is on disk
// before its delivery is settled. Indexes start at 1, and an event without parameters is stored
// with null.
TEST_F(AnalyticsCollector, QueuedItemsCarryRunningIndexesAndTheParametersTwiceInTheRestoreFile) {
  server.Script({{500}});
  collector->SetUpConfig(Config(server.Url("/events"), 100));
  collector->LogEvent("a", std::vector<EventParam>{EventParam("n", 3)});
  collector->LogEvent("b", std::nullopt);
  const json file = RestoredQueue();
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[0], json::parse(R"({"Index":1,"EventData":{"ev_name":"a","user_id":"user-1","p_user_id":"partner-1",)"
                                 R"("params":[{"key":"n","string_value":null,"numeric_value":3}]},)"
                                 R"("EventParam":[{"key":"n","string_value":null,"numeric_value":3}]})"));
  EXPECT_EQ(file[1]["Index"], 2);
  EXPECT_TRUE(file[1]["EventParam"].is_null());
  EXPECT_EQ(json::parse(collector->queue()[0].ToString()), file[0]);
}

TEST_F(AnalyticsCollector, DropsEventsWithoutConfigNameOrKeyAndGatesTheSessionStart) {
  collector->LogEvent("early", std::nullopt);  // no config yet
  ZorvaneAnalyticsConfig noKey = Config(server.Url("/events"));
  noKey._liveAndroidAPIKey.clear();
  collector->SetUpConfig(noKey);
  collector->LogEvent("nokey", std::nullopt);
  EXPECT_FALSE(collector->IsConfigured());
  EXPECT_TRUE(collector->queue().empty());
  // A dropped event must not even create the restore file.
  EXPECT_FALSE(fs::exists(RestoreFile()));

  struct Case {
    bool send, ignoreUserId;
    std::optional<std::string> userId;
    bool logged;
  };
  // session_start needs its switch on and a non-empty user id. The ignore flag lifts the user id
  // condition but not the switch: the fourth row logs without an id, the fifth logs nothing
  // although it has one.
  const Case cases[] = {
      {true, false, std::string("u"), true}, {true, false, std::string(""), false}, {true, false, std::nullopt, false},
      {true, true, std::nullopt, true},      {false, true, std::string("u"), false},
  };
  for (const auto& c : cases) {
    Make();
    ZorvaneAnalyticsConfig config = Config(server.Url("/events"));
    config._sendSessionStartEvent = c.send;
    config._ignoreUserIdForSessionStartEvent = c.ignoreUserId;
    user.SetUserId(c.userId);
    collector->SetUpConfig(config);
    collector->Initialize();
    collector->LogEvent("", std::nullopt);  // no name: dropped
    EXPECT_EQ(collector->queue().size(), c.logged ? 1u : 0u) << c.send << c.ignoreUserId << c.userId.has_value();
    // Empties the queue and with it the restore file, so the next round's Make() does not start
    // with this round's event.
    ASSERT_TRUE(DeliverAll());
  }
}

TEST_F(AnalyticsCollector, WaitsGrowByTheRetryDurationPerConsecutiveFailureAndResetAtASuccess) {
  // The first four replies go to "a" and the last two to "b". The waits for "a" are 2, 4 and 6 s;
  // the success sets the count back, so "b" waits 2 s again and not 8.
  server.Script({{500}, {500}, {500}, {201}, {500}, {201}});
  collector->SetUpConfig(Config(server.Url("/events"), 2));
  collector->LogEvent("a", std::nullopt);
  for (int failure = 1; failure <= 3; ++failure) {
    // Returns in the frame that counts the failure, so the wait is measured from its start. The
    // checks at 0.1 s before and 0.1 s after the due time enclose the resend.
    ASSERT_TRUE(StepUntil(world, [&] { return collector->retryCount() == failure; }));
    const double wait = 2.0 * failure;
    Advance(world, wait - 0.1);
    EXPECT_EQ(engine::Http::pendingCount(), 0u) << "resent early after failure " << failure;
    EXPECT_EQ(server.count(), size_t(failure));
    Advance(world, 0.2);
    EXPECT_EQ(engine::Http::pendingCount(), 1u) << "not resent after failure " << failure;
  }
  ASSERT_TRUE(DeliverAll());
  EXPECT_EQ(collector->retryCount(), 0);

  collector->LogEvent("b", std::nullopt);
  ASSERT_TRUE(StepUntil(world, [&] { return collector->retryCount() == 1; }));
  Advance(world, 1.9);
  EXPECT_EQ(engine::Http::pendingCount(), 0u);
  Advance(world, 0.2);
  EXPECT_EQ(engine::Http::pendingCount(), 1u);
  ASSERT_TRUE(DeliverAll());
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"a", "a", "a", "a", "b", "b"}));
}

// The first send of "a" fails and the wait of 100 s keeps all three in the file. The new start
// restores the index 3 with them, so "d" gets 4. "a" appears twice among the sent names because
// the failed attempt reached the server too.
TEST_F(AnalyticsCollector, ANewStartSendsTheRestoredEventsInOrderAndNumbersNewOnesAboveThem) {
  server.Script({{500}});
  collector->SetUpConfig(Config(server.Url("/events"), 100));
  for (const char* name : {"a", "b", "c"}) collector->LogEvent(name, std::nullopt);
  ASSERT_TRUE(StepUntil(world, [&] { return collector->retryCount() == 1; }));
  ASSERT_EQ(RestoredQueue().size(), 3u);

  Make();  // quit during the wait, start again
  collector->SetUpConfig(Config(server.Url("/events"), 100));
  EXPECT_EQ(collector->eventIndex(), 3);
  collector->LogEvent("d", std::nullopt);
  // Read before any world step, while "d" is still the last item in the queue.
  EXPECT_EQ(collector->queue().back().Index, 4);
  ASSERT_TRUE(DeliverAll());
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"a", "a", "b", "c", "d"}));
}

TEST_F(AnalyticsCollector, TheRegisteredEventIsQueuedOncePerInstallationEvenWhenItsFirstSendFails) {
  server.Script({{500}});
  collector->SetUpConfig(Config(server.Url("/events"), 100, /*registered=*/true));
  ASSERT_TRUE(StepUntil(world, [&] { return collector->retryCount() == 1; }));
  // The mark is set when the event is queued, not when it is delivered. The event itself is still
  // in the restore file, so it is not lost if the app quits now.
  EXPECT_EQ(engine::Prefs::GetInt("zorvane_app_event_registered_event"), 1);

  sandbox.Restart();
  Make();
  collector->SetUpConfig(Config(server.Url("/events"), 100, /*registered=*/true));
  EXPECT_EQ(collector->queue().size(), 1u);  // the restored one, not a second
  ASSERT_TRUE(DeliverAll());
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"registered", "registered"}));
}

// Adding 1 to the largest int would overflow, so the numbering starts over at 1. The restored item
// keeps its own index, and the new one follows it at position 1 of the array.
TEST_F(AnalyticsCollector, TheEventIndexWrapsFromTheLargestIntToOne) {
  std::ofstream(RestoreFile(), std::ios::binary)
      << "\xEF\xBB\xBF"
      << R"([{"Index":2147483647,"EventData":{"ev_name":"old","user_id":null,"p_user_id":null,"params":null},)"
      << R"("EventParam":null}])";
  server.Script({{500}});
  collector->SetUpConfig(Config(server.Url("/events"), 100));
  EXPECT_EQ(collector->eventIndex(), INT_MAX);
  collector->LogEvent("new", std::nullopt);
  EXPECT_EQ(collector->eventIndex(), 1);
  EXPECT_EQ(RestoredQueue()[1]["Index"], 1);
}

TEST_F(AnalyticsCollector, AnUnreadableRestoreFileIsKeptAsideAndTheQueueStartsEmpty) {
  // Four kinds of damage: text that is no JSON, an object where an array is expected, an index of
  // the wrong type, and an event without its name. The last three are valid JSON, so parsing alone
  // would not catch them.
  const std::string texts[] = {
      "\xEF\xBB\xBF{not json",
      R"({"Index":1})",
      R"([{"Index":"one","EventData":{"ev_name":"x","user_id":null,"p_user_id":null,"params":null},"EventParam":null}])",
      R"([{"Index":1,"EventData":{"user_id":null},"EventParam":null}])",
  };
  for (const auto& text : texts) {
    // Also removes the files set aside in earlier rounds, so that the count of one below belongs
    // to this round.
    for (const auto& e : fs::directory_iterator(sandbox.dir / "data"))
      if (e.path().filename().string().rfind("AppEventRestore.json", 0) == 0) fs::remove(e.path());
    std::ofstream(RestoreFile(), std::ios::binary) << text;
    Make();
    engine::LogCapture log;
    collector->SetUpConfig(Config(server.Url("/events")));
    EXPECT_TRUE(collector->queue().empty()) << text;
    EXPECT_FALSE(fs::exists(RestoreFile())) << text;
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(sandbox.dir / "data"))
      if (e.path().filename().string().rfind("AppEventRestore.json.corrupt-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u) << text;
    // The damaged text is kept byte for byte under the new name, and a new restore file can then
    // be written in its old place.
    EXPECT_EQ(ReadFile(aside[0]), text);
    EXPECT_TRUE(log.Contains("restore file is unreadable"));
    collector->LogEvent("fresh", std::nullopt);
    EXPECT_EQ(RestoredQueue().size(), 1u);
    ASSERT_TRUE(DeliverAll());
  }
  // An empty file (only the byte-order mark) is an empty queue, not a damaged one.
  std::ofstream(RestoreFile(), std::ios::binary) << "\xEF\xBB\xBF";
  Make();
  collector->SetUpConfig(Config(server.Url("/events")));
  // The file is neither renamed nor removed.
  EXPECT_TRUE(fs::exists(RestoreFile()));
}

TEST_F(AnalyticsCollector, ACrashBeforeTheRenameLeavesTheOldRestoreFileStanding) {
  server.Script({{500}});
  collector->SetUpConfig(Config(server.Url("/events"), 100));
  collector->LogEvent("a", std::nullopt);
  ASSERT_TRUE(StepUntil(world, [&] { return collector->retryCount() == 1; }));
  const std::string before = ReadFile(RestoreFile());
  engine::SetAtomicWriteCrashForTests(true);
  collector->LogEvent("b", std::nullopt);
  // The write stops before the new text takes the file's place. On disk there is still only "a",
  // while the queue in memory has "b" as well.
  EXPECT_EQ(ReadFile(RestoreFile()), before);
  EXPECT_EQ(collector->queue().size(), 2u);

  // The crash: the next start finds the old file.
  engine::SetAtomicWriteCrashForTests(false);
  Make();
  server.Script({});
  collector->SetUpConfig(Config(server.Url("/events"), 100));
  ASSERT_TRUE(DeliverAll());
  // "b" never reached the disk, so the restart loses it. "a" was sent once before and once after,
  // and the file stayed readable throughout.
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"a", "a"}));
}

TEST(EndpointRule, HttpsAnywhereHttpOnlyOnLoopback) {
  const std::pair<const char*, bool> cases[] = {
      {"https://app-event.zorvane.invalid/v1", true},
      {"HTTPS://host.invalid", true},
      {"http://127.0.0.1:8080/events", true},
      {"http://localhost/events", true},
      {"http://[::1]:99/x", true},
      {"http://app-event.zorvane.invalid/v1", false},
      {"http://127.0.0.1.example.invalid/", false},
      {"http://user@127.0.0.1/", false},
      {"https://", false},
      {"ftp://127.0.0.1/x", false},
      {"127.0.0.1/events", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(Zorvane::Util::IsAllowedEndpoint(url), allowed) << url;
}

// The refused address leaves the collector without a config, so the event is dropped and not kept
// for later. The log names the reason only.
TEST_F(AnalyticsCollector, APlainHttpEndpointOffLoopbackLeavesItUnconfiguredAndIsLoggedWithoutTheAddress) {
  engine::LogCapture log;
  collector->SetUpConfig(Config("http://app-event.zorvane.invalid/v1/app-event"));
  EXPECT_FALSE(collector->IsConfigured());
  collector->LogEvent("a", std::nullopt);
  EXPECT_TRUE(collector->queue().empty());
  EXPECT_TRUE(log.Contains("not an https address"));
  EXPECT_FALSE(log.Contains("zorvane.invalid"));
}

TEST_F(AnalyticsCollector, RepliesDeliverDropRestOrRetryByStatus) {
  enum Outcome { Delivered, Dropped, Rests, Retried };
  // 401 and 403 stop the sending but keep the events; 400, 404 and 422 give up the one event and
  // go on. 302 counts as a failure to retry: the server's reply names a Location, but the redirect
  // must not be followed, or the request count would be higher.
  const std::pair<int, Outcome> cases[] = {
      {200, Delivered}, {204, Delivered}, {400, Dropped}, {404, Dropped}, {422, Dropped}, {401, Rests},
      {403, Rests},     {408, Retried},   {429, Retried}, {500, Retried}, {503, Retried}, {302, Retried},
  };
  for (const auto& [status, outcome] : cases) {
    // The rounds for 401 and 403 leave two events behind; without this the next collector would
    // restore and send them.
    fs::remove(RestoreFile());
    Make();
    // The server lives through all the rounds, so requests are counted from here.
    const size_t before = server.count();
    server.Script({{status}});
    engine::LogCapture log;
    collector->SetUpConfig(Config(server.Url("/events"), 1));
    collector->LogEvent("first", std::nullopt);
    collector->LogEvent("second", std::nullopt);
    switch (outcome) {
      case Delivered:
      case Dropped:
        ASSERT_TRUE(DeliverAll()) << status;
        EXPECT_EQ(server.count() - before, 2u) << status;
        // A delivered and a dropped event both cost one request and leave the queue alike; the log
        // line with name and status is what tells them apart.
        EXPECT_EQ(log.Contains("\"first\" (status " + std::to_string(status) + ")"), outcome == Dropped) << status;
        break;
      case Rests:
        ASSERT_TRUE(StepUntil(world, [&] { return collector->resting(); })) << status;
        Advance(world, 30);
        // With a retry duration of 1 s, 30 s would have been long enough for several resends.
        EXPECT_EQ(server.count() - before, 1u) << status;
        EXPECT_EQ(RestoredQueue().size(), 2u) << status;
        break;
      case Retried:
        ASSERT_TRUE(StepUntil(world, [&] { return collector->retryCount() == 1; })) << status;
        EXPECT_EQ(collector->queue().size(), 2u) << status;
        Advance(world, 1.1);
        ASSERT_TRUE(DeliverAll()) << status;
        // The failed attempt, its resend and the second event make three requests.
        EXPECT_EQ(server.count() - before, 3u) << status;
        break;
    }
  }
}

// The server holds its reply for up to 5 s, so the 0.3 s limit ends the request first. sending()
// stays true during the wait for a retry; a test that needs to know whether a transfer is running
// asks pendingCount instead.
TEST_F(AnalyticsCollector, AHeldRequestFailsAtItsTimeOutAndIsRetried) {
  collector->SetRequestTimeout(0.3);
  collector->SetUpConfig(Config(server.Url("/held"), 100));
  collector->LogEvent("a", std::nullopt);
  ASSERT_TRUE(StepUntil(world, [&] { return collector->retryCount() == 1; }));
  EXPECT_EQ(collector->queue().size(), 1u);
  EXPECT_TRUE(collector->sending());  // waiting to retry
}

TEST_F(AnalyticsCollector, TenFailedAttemptsRestUntilTheNextStartWithoutDroppingTheEvent) {
  // Exactly as many failures are scripted as attempts are allowed, so an eleventh request would be
  // answered with 201 and show up in the count.
  server.Script(std::vector<TestServer::Reply>(ZorvaneAnalyticsManager::MaxAttemptsPerRun, {500}));
  collector->SetUpConfig(Config(server.Url("/events"), 0.5f));
  collector->LogEvent("a", std::nullopt);
  // The nine waits between ten attempts add up to 0.5 * (1 + ... + 9) = 22.5 s of game time.
  // Frames of 0.25 s cover that in about 90 steps, well within the real-time limit of StepUntil.
  ASSERT_TRUE(StepUntil(world, [&] { return collector->resting(); }, 0.25));
  EXPECT_EQ(server.count(), 10u);
  collector->LogEvent("b", std::nullopt);  // joins the queue, sends nothing
  Advance(world, 60);
  EXPECT_EQ(server.count(), 10u);
  EXPECT_EQ(RestoredQueue().size(), 2u);

  Make();
  collector->SetUpConfig(Config(server.Url("/events"), 0.5f));
  ASSERT_TRUE(DeliverAll());
  // Ten attempts before the restart and one for each of the two restored events.
  EXPECT_EQ(server.count(), 12u);
}

// The reply is held, so the second SetUpConfig meets a request in flight. Neither a second
// transfer nor a second copy of the event may come of it: the server has seen one request when the
// queue is empty.
TEST_F(AnalyticsCollector, LoadingTheConfigAgainDuringASendStartsNoSecondOne) {
  collector->SetUpConfig(Config(server.Url("/held")));
  collector->LogEvent("a", std::nullopt);
  ASSERT_TRUE(StepUntil(world, [&] { return server.count() == 1; }));
  collector->SetUpConfig(Config(server.Url("/held")));
  EXPECT_EQ(engine::Http::pendingCount(), 1u);
  server.Release();
  ASSERT_TRUE(DeliverAll());
  EXPECT_EQ(server.count(), 1u);
}

TEST_F(AnalyticsCollector, LoadConfigReadsTheNamedSettingsObjectThenCallsBack) {
  sandbox.WriteAsset("Settings/build_settings.json",
                     json{{"AnalyticsForTest",
                           {{"_liveURL", server.Url("/events")},
                            {"_liveAndroidAPIKey", kKey},
                            {"_retryDuration", 3.5},
                            {"_sendSessionStartEvent", true}}}}
                         .dump());
  BuildSettings::Reset();
  bool loaded = false;
  collector->LoadConfig("AnalyticsForTest", [&] { loaded = true; });
  // The callback has run by the time LoadConfig returns; no step of the world is needed.
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(collector->IsConfigured());
  collector->Initialize();
  ASSERT_TRUE(DeliverAll());
  // The settings object does not switch the registered event on, so session_start is the only one
  // sent.
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"session_start"}));

  Make();
  loaded = false;
  collector->LoadConfig("Missing", [&] { loaded = true; });
  // The callback also runs when the named object is missing, so a caller has to ask IsConfigured
  // to learn whether the load worked.
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(collector->IsConfigured());
}

TEST(AnalyticsSettings, TheShippedConfigPointsAtAnHttpsInvalidHostWithAKey) {
  framework_test::Sandbox sandbox("analytics-settings");
  BuildSettings::Reset();
  auto config = ZorvaneAnalyticsConfig::Load(ZorvaneAnalyticsConfig::DefaultName);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->URL().rfind("https://", 0), 0u);
  // 8 is the length of the scheme with its slashes. For the host a.invalid followed by /v1, find
  // gives 17, and 17 - 8 = 9 characters are taken. Without a path, find gives npos and substr
  // takes the rest.
  const std::string host = config->URL().substr(8, config->URL().find('/', 8) - 8);
  // The first condition refuses a bare ".invalid" with no name before it and keeps size() - 8 from
  // wrapping below zero.
  EXPECT_TRUE(host.size() > 8 && host.substr(host.size() - 8) == ".invalid") << host;
  EXPECT_FALSE(config->APIKey().empty());
  EXPECT_GT(config->RetryDuration(), 0);
}

}  // namespace
