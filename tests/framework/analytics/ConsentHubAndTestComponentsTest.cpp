/*
 * Checks the tracking-consent request, the lookup of the app's index, the consent mock, the hub
 * that passes events to several analytics services, and two components that send sample events.
 * Settings are written into a sandbox and the cached ones reset before the code under test reads
 * them. Requests go to a local server, and their answers arrive only while the world is stepped,
 * so tests step until a condition holds. The hub tests need neither and compare one shared log
 * instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "data/BuildSettings.h"
#include "engine/Paths.h"
#include "framework/analytics/AnalyticsTestPersistentManagerComponent.h"
#include "framework/analytics/ZorvaneAnalyticsTest.h"
#include "framework/core/CoroutineManager.h"
#include "platform/DeviceId.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsTestServer.h"
#include "framework/att/AppIndexByBundleName.h"
#include "framework/att/AppTrackingTransparencyServerRequest.h"
#include "framework/att/MockUpAppTrackingTransparencyManager.h"

using analytics_test::StepUntil;
using analytics_test::TestServer;
using nlohmann::json;

namespace {

// Replaces the whole settings file, so keys from an earlier call are gone. The reset has to follow
// the write; otherwise settings already read would stay in force.
void UseSettings(framework_test::Sandbox& sandbox, const json& settings) {
  sandbox.WriteAsset("Settings/build_settings.json", settings.dump());
  BuildSettings::Reset();
}

// Only status 200 together with the number 1 counts as enabled. The number 2, the text "1", a null
// or absent return_data, text that is no JSON, and an enabled body under status 500 all give
// false.
TEST(ConsentRequest, AnswersTrueOnlyForAnEnabledReply) {
  framework_test::Sandbox sandbox("consent");
  engine::World world;
  TestServer server;
  UseSettings(sandbox, {{"ZorvaneBackendURL", server.Root()}});
  const std::pair<TestServer::Reply, bool> cases[] = {
      {{200, R"({"return_code":"0","return_data":{"ATT_ENABLE":1}})"}, true},
      {{200, R"({"return_data":{"ATT_ENABLE":0}})"}, false},
      {{200, R"({"return_data":{"ATT_ENABLE":2}})"}, false},
      {{200, R"({"return_data":{"ATT_ENABLE":"1"}})"}, false},
      {{200, R"({"return_code":"0","return_data":null})"}, false},
      {{200, R"({"return_code":"0"})"}, false},
      {{200, "not json"}, false},
      {{500, R"({"return_data":{"ATT_ENABLE":1}})"}, false},
  };
  for (const auto& [reply, expected] : cases) {
    // One reply is scripted for one request. With an empty script the server would answer 201 with
    // its default body.
    server.Script({reply});
    AppTrackingTransparencyServerRequest request;
    int calls = 0;
    std::optional<bool> answer;
    request.Send("3", "1.2.0", [&](bool enabled) {
      ++calls;
      answer = enabled;
    });
    EXPECT_EQ(calls, 0);  // answers come from the world's step
    ASSERT_TRUE(StepUntil(world, [&] { return answer.has_value(); })) << reply.body;
    // Further frames after the answer, so that a second call of the callback would show up in
    // calls.
    for (int i = 0; i < 5; ++i) world.Step(1.0 / 60.0);
    EXPECT_EQ(calls, 1) << reply.body;
    EXPECT_EQ(*answer, expected) << reply.status << " " << reply.body;
  }
  const auto seen = server.seen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/integration-backend/Api/CommonConfig.php");
  EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
  const auto packet = seen[0].params.find("packet_param");
  ASSERT_NE(packet, seen[0].params.end());
  // The form field carries JSON as text and is compared as text, so the order of its keys counts
  // as well. The first argument of Send becomes game_index, the second game_version.
  EXPECT_EQ(packet->second, R"({"game_index":"3","game_version":"1.2.0"})");
}

// The answer is there when Send returns, without a world step, and no transfer is pending. Plain
// http is refused here because the host is not loopback; the local server's http address is
// accepted.
TEST(ConsentRequest, ABackendOffHttpsOrMissingAnswersFalseAtOnceWithoutARequest) {
  framework_test::Sandbox sandbox("consent-url");
  engine::World world;
  for (const json& settings : {json{{"ZorvaneBackendURL", "http://rt.zorvane-backend.invalid"}}, json::object()}) {
    UseSettings(sandbox, settings);
    AppTrackingTransparencyServerRequest request;
    std::optional<bool> answer;
    request.Send("1", "1.0", [&](bool enabled) { answer = enabled; });
    ASSERT_TRUE(answer.has_value()) << settings.dump();
    EXPECT_FALSE(*answer);
    EXPECT_EQ(engine::Http::pendingCount(), 0u);
  }
}

TEST(AppIndexByBundleName, TheRunningAppsRowGivesItsIndexAndAnUnknownAppEmptyText) {
  framework_test::Sandbox sandbox("app-index");
  const json rows = {"a.one", "a.two", "a.three", "a.four", "a.five", "a.six", "a.seven"};
  const std::pair<std::string, std::string> cases[] = {
      {"a.one", "1"}, {"a.five", "5"}, {"a.seven", "7"}, {"a.eight", ""}, {"", ""}};
  // The index is the row's position counted from 1, as text: a.five stands fifth and gives "5". An
  // identifier that is not in the table, the empty one included, gives empty text.
  for (const auto& [self, index] : cases) {
    UseSettings(sandbox, {{"ZorvaneATT.AppIndexByBundleName", rows}, {"ApplicationIdentifier", self}});
    EXPECT_EQ(Zorvane::ATT::AppIndexByBundleName::GetAppIndex(), index) << self;
  }
  // Reads the table left by the last round above. The rows are the same in each round, and the
  // running app's identifier plays no part here.
  EXPECT_EQ(Zorvane::ATT::AppIndexByBundleName::App1(), "a.one");
  EXPECT_EQ(Zorvane::ATT::AppIndexByBundleName::App7(), "a.seven");

  // The shipped table holds seven rows, the game among them, and an https backend on a ".invalid" host.
  sandbox.OnlyOwnAssets();
  engine::Resources::Reset();
  BuildSettings::Reset();
  // A missing table becomes an empty list, so the check fails with size 0 instead of reading an
  // empty optional.
  EXPECT_EQ(BuildSettings::GetStringList("ZorvaneATT.AppIndexByBundleName").value_or(std::vector<std::string>{}).size(),
            7u);
  EXPECT_FALSE(Zorvane::ATT::AppIndexByBundleName::GetAppIndex().empty());
  const std::string backend = BuildSettings::GetString("ZorvaneBackendURL").value_or("");
  EXPECT_EQ(backend.rfind("https://", 0), 0u);
  EXPECT_EQ(backend.substr(backend.size() - 8), ".invalid");
}

// No world is created, so the counts can rise only inside the calls themselves. Null callbacks are
// accepted. Request has been called twice by the end, yet CountUpToRequest is 1.
TEST(MockUpConsentManager, NeverPromptsAndCallsBackBeforeReturning) {
  Zorvane::ATT::MockUpAppTrackingTransparencyManager mock;
  Zorvane::ATT::IAppTrackingTransparencyManager& manager = mock;
  int calls = 0;
  manager.Initialize([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  manager.Request([&] { ++calls; });
  EXPECT_EQ(calls, 2);
  manager.Initialize(nullptr);
  manager.Request(nullptr);
  manager.RefreshStatus();
  mock.Tick();
  EXPECT_FALSE(manager.IsDetermined());
  EXPECT_FALSE(manager.IsEnabled());
  EXPECT_FALSE(manager.IsDenied());
  EXPECT_EQ(manager.CountUpToRequest(), 1);
}

// Writes each call into a log shared by several services, so one comparison shows both who was
// reached and in what order. The log is held by reference and has to outlive the services.
struct Recorder : Zorvane::Analytics::IAnalyticsService {
  explicit Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void Initialize() override { log.push_back(name + " init"); }
  void LogEvent(const std::string& eventName, const Zorvane::Analytics::AnalyticsArgs& args) override {
    log.push_back(name + " " + eventName + " " + std::to_string(args.size()));
  }
  std::vector<std::string>& log;
  std::string name;
};
// First, Second and Unregistered behave alike and differ in type alone, which is what the hub uses
// to tell services apart.
struct First : Recorder {
  using Recorder::Recorder;
};
struct Second : Recorder {
  using Recorder::Recorder;
};
struct Unregistered : Recorder {
  using Recorder::Recorder;
};

// Second is registered before First, so it also receives "ev" first, with 2 for the two arguments.
// Another First is rejected although it is a different object, as is null. Calls for a type that
// was never registered do nothing and do not throw, so they leave no entry in the log.
TEST(AnalyticsManager, FansOutInRegistrationOrderOrReachesOneServiceByType) {
  std::vector<std::string> log;
  Zorvane::Analytics::AnalyticsManager hub;
  hub.RegisterService(std::make_shared<Second>(log, "second"));
  hub.RegisterService(std::make_shared<First>(log, "first"));
  EXPECT_THROW(hub.RegisterService(std::make_shared<First>(log, "again")), std::invalid_argument);
  EXPECT_THROW(hub.RegisterService(nullptr), std::invalid_argument);

  hub.LogEvent("ev", {{"a", 1}, {"b", std::string("x")}});
  hub.Initialize<First>();
  hub.LogEvent<Second>("only", {});
  hub.Initialize<Unregistered>();
  hub.LogEvent<Unregistered>("none", {});
  EXPECT_EQ(log, (std::vector<std::string>{"second ev 2", "first ev 2", "first init", "second only 0"}));
}

}  // namespace

namespace {

TEST(AnalyticsTestComponents, DeclareTheCollectorAndSendTheSampleEventsOnTheirSchedule) {
  framework_test::Sandbox sandbox("analytics-components");
  engine::Paths::SetDataDir(sandbox.dir / "data");
  // The service locator is static. It is reset before the components register with it and again
  // after the inner scope has destroyed the world and the server.
  Zorvane::Manager::ResetForTests();
  {
    engine::World world;
    TestServer server;
    auto& managers = world.CreateObject("Managers");
    managers.AddComponent<Zorvane::Util::CoroutineManager>();
    managers.AddComponent<Zorvane::Analytics::AnalyticsTestPersistentManagerComponent>();
    auto* locator = Zorvane::Manager::Instance();
    ASSERT_NE(locator, nullptr);
    // The cast gives the address of the interface part, which may differ from the component's own
    // address, so the comparison is between like pointers.
    EXPECT_EQ(locator->Get<Zorvane::Util::ICoroutineManager>().get(),
              static_cast<Zorvane::Util::ICoroutineManager*>(managers.GetComponent<Zorvane::Util::CoroutineManager>()));
    auto collector = std::dynamic_pointer_cast<Zorvane::Analytics::ZorvaneAnalyticsManager>(
        locator->Get<Zorvane::Analytics::IZorvaneAnalyticsManager>());
    ASSERT_NE(collector, nullptr);
    Zorvane::Analytics::ZorvaneAnalyticsConfig config;
    config._liveURL = server.Url("/events");
    config._liveAndroidAPIKey = "k";
    config._retryDuration = 1;
    // Has to come before StartTest: a collector without a config drops events instead of queuing
    // them.
    collector->SetUpConfig(config);

    auto& tester = world.CreateObject("Tester").AddComponent<Zorvane::Analytics::ZorvaneAnalyticsTest>();
    tester.StartTest();
    analytics_test::Advance(world, 0.9);
    EXPECT_TRUE(collector->queue().empty());
    EXPECT_EQ(server.count(), 0u);
    analytics_test::Advance(world, 0.2);
    // Both conditions are needed: the server counts a request on arrival, while the queue empties
    // only after the reply has been handled in a world step.
    ASSERT_TRUE(StepUntil(world, [&] { return server.count() == 1 && collector->queue().empty(); }));
    analytics_test::Advance(world, 1.5);
    ASSERT_TRUE(StepUntil(world, [&] { return server.count() == 3 && collector->queue().empty(); }));
    const auto seen = server.seen();
    // Parsed before comparing, so key order does not matter. The p_user_id expected here is the
    // device identifier.
    EXPECT_EQ(json::parse(seen[0].body),
              json::parse(R"({"ev_name":"level_start","user_id":"TestUser","p_user_id":")" +
                          platform::DeviceId::UniqueIdentifier() +
                          R"(","params":[{"key":"Param1","string_value":"LvStart","numeric_value":null}]})"));
    EXPECT_EQ(json::parse(seen[1].body)["params"],
              json::parse(R"([{"key":"ClearType","string_value":"Best","numeric_value":null},)"
                          R"({"key":"Score","string_value":null,"numeric_value":10000}])"));
    EXPECT_EQ(json::parse(seen[2].body)["params"][0]["numeric_value"], 3.99);
  }
  Zorvane::Manager::ResetForTests();
  engine::Paths::Reset();
}

}  // namespace
