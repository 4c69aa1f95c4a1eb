/*
 * Exercises the small framework helpers: timelines, canvas scaling, web results, safe area, asset
 * loading and logging. The timeline tests create an engine::World first and move its clock with
 * Step, so every expected time is a sum of steps and no test waits. Screen, resource roots and log
 * output are process-wide, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "framework/core/CanvasUtils.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/Log.h"
#include "framework/core/ResourcesAssetManager.h"
#include "framework/core/SafeArea.h"
#include "framework/core/TimelineManager.h"
#include "framework/core/WebRequestUtil.h"

using namespace Zorvane::Util;

TEST(TimelineManager, StartsEndsAndRestartsTimelinesInMillisecondsSinceItsStart) {
  engine::World w;
  // This half second passes before the manager exists and must not show in its times, which count
  // from its construction.
  w.Step(0.5);
  TimelineManager timelines;
  // For a name it doesn't know, each of the three time queries answers -1.
  EXPECT_EQ(timelines.GetStartTime("load"), -1);
  EXPECT_EQ(timelines.GetEndTime("load"), -1);
  EXPECT_EQ(timelines.GetElapsedTime("load"), -1);
  EXPECT_FALSE(timelines.IsRunning("load"));
  timelines.EndTimeline("load");  // unknown: nothing
  EXPECT_FALSE(timelines.DoesExist("load"));

  w.Step(0.25);
  timelines.StartTimeline("load", {"boot"});
  w.Step(0.25);
  timelines.StartTimeline("load", {"ads", "net"});  // restarts the same entry with the new tags
  // The restart came 0.25 + 0.25 seconds after the manager was made, hence 500 and not the first
  // start's 250. An end of 0 means still running, so the elapsed time, end minus start, is 0 - 500
  // = -500.
  EXPECT_EQ(timelines.GetStartTime("load"), 500);
  EXPECT_EQ(timelines.GetEndTime("load"), 0);
  EXPECT_TRUE(timelines.IsRunning("load"));
  EXPECT_EQ(timelines.GetElapsedTime("load"), -500);  // running: negative
  w.Step(0.125);
  timelines.EndTimeline("load");
  w.Step(0.125);
  timelines.EndTimeline("load");  // the first end stays
  // 500 + 125 from the first end; the second call at 750 changes nothing.
  EXPECT_EQ(timelines.GetEndTime("load"), 625);
  EXPECT_EQ(timelines.GetElapsedTime("load"), 125);
  EXPECT_FALSE(timelines.IsRunning("load"));
  EXPECT_EQ(timelines.PrintTimeline("load"), "[load]\nElapsedTime: 0.125 secs\nStartTime: 500\nEndTime: 625");
  EXPECT_EQ(timelines.PrintTimelineByTags({"net"}), timelines.PrintTimeline("load") + "\n\n");
  // The restart replaced the tags, it did not add to them, so "boot" no longer finds the entry.
  EXPECT_EQ(timelines.PrintTimelineByTags({"boot"}), "");
}

// The starts are at 100, 200 and 300 for b, a and c, so sorting by start gives a different order
// from sorting by name.
TEST(TimelineManager, ReportsSortByStartAndSelectByEveryTag) {
  engine::World w;
  TimelineManager timelines;
  w.Step(0.1);
  timelines.StartTimeline("b", {"x", "y"});
  w.Step(0.1);
  timelines.StartTimeline("a", {"x"});
  w.Step(0.1);
  timelines.StartTimeline("c");
  EXPECT_EQ(timelines.GetStartTime("c"), 300);
  // Printing one ends it (still running here).
  const std::string c = timelines.PrintTimeline("c");
  EXPECT_EQ(timelines.GetEndTime("c"), 300);
  w.Step(0.1);
  // Both are ended here at 400, before the full reports, so the later texts can be compared with
  // these.
  const std::string b = timelines.PrintTimeline("b"), a = timelines.PrintTimeline("a");
  EXPECT_EQ(timelines.PrintAllTimeline(), b + "\n" + a + "\n" + c + "\n");
  // The tag report puts a blank line after each entry, while the full report above ends each with
  // a single newline.
  EXPECT_EQ(timelines.PrintTimelineByTags({"x"}), b + "\n\n" + a + "\n\n");
  EXPECT_EQ(timelines.PrintTimelineByTags({"x", "y"}), b + "\n\n");
  // An empty tag list rules nothing out, so even "c", which has no tags, is listed.
  EXPECT_EQ(timelines.PrintTimelineByTags({}), b + "\n\n" + a + "\n\n" + c + "\n\n");
  EXPECT_EQ(timelines.PrintTimeline("none"), "");
  timelines.Clear();
  EXPECT_FALSE(timelines.DoesExist("a"));
  EXPECT_EQ(timelines.PrintAllTimeline(), "");
}

TEST(TimelineManager, ADisabledManagerRecordsNothingButPrintingStillEnds) {
  engine::World w;
  TimelineManager timelines;
  w.Step(0.1);
  timelines.StartTimeline("kept");
  timelines.DisableTimeline();
  EXPECT_TRUE(timelines.IsDisabled());
  timelines.StartTimeline("new");
  EXPECT_FALSE(timelines.DoesExist("new"));
  w.Step(0.1);
  timelines.EndTimeline("kept");
  // EndTimeline was ignored while disabled, so the end is still 0. Printing ends the entry all the
  // same, at the current 200.
  EXPECT_EQ(timelines.GetEndTime("kept"), 0);
  timelines.PrintTimeline("kept");
  EXPECT_EQ(timelines.GetEndTime("kept"), 200);
}

TEST(TimelineManager, TicksAreTheClocksRealTimeWithTheTopBitCleared) {
  engine::World w;
  w.Step(0.25);
  // The count is static and comes from the clock's time since startup, not from the start of a
  // manager.
  EXPECT_EQ(TimelineManager::GetCurrentTickCount(), 250);
  // Real time beyond 2^31 ms wraps to the low 31 bits.
  for (int i = 0; i < 3; ++i) w.clock().BeginFrame(1e6), w.clock().EndFrame();
  const double ms = w.clock().realtimeSinceStartup() * 1000.0;
  // The cast goes through int64_t because converting a double that is out of int's range is
  // undefined.
  EXPECT_EQ(TimelineManager::GetCurrentTickCount(), static_cast<int>(static_cast<int64_t>(ms) & 0x7FFFFFFF));
  EXPECT_GE(TimelineManager::GetCurrentTickCount(), 0);
}

TEST(CanvasUtils, ScaleFactorPerMatchMode) {
  struct Case {
    int width, height;
    float match;
    ScreenMatchMode mode;
    float expected;
  };
  // With a 720x1280 reference, 1080x2400 gives 1080 / 720 = 1.5 for the width and 2400 / 1280 =
  // 1.875 for the height. Match 0 takes the width, 1 the height, and 0.5 the geometric mean, about
  // 1.677; a plain average of 1.6875 would miss the tolerance. Expand takes the smaller ratio and
  // Shrink the larger, whatever the match. At 1080x1920 both ratios are 1.5, so mode and match
  // make no difference.
  const Case cases[] = {
      {1080, 1920, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 1.5f},
      {1080, 1920, 0.7f, ScreenMatchMode::MatchWidthOrHeight, 1.5f},
      {1080, 1920, 0.5f, ScreenMatchMode::Expand, 1.5f},
      {1080, 1920, 0.5f, ScreenMatchMode::Shrink, 1.5f},
      {1080, 2400, 0.5f, ScreenMatchMode::MatchWidthOrHeight, std::sqrt(1.5f * 1.875f)},
      {1080, 2400, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 1.5f},
      {1080, 2400, 1.0f, ScreenMatchMode::MatchWidthOrHeight, 1.875f},
      {1080, 2400, 0.5f, ScreenMatchMode::Expand, 1.5f},
      {1080, 2400, 0.5f, ScreenMatchMode::Shrink, 1.875f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasUtils::GetScaleFactor(c.width, c.height, {720, 1280}, c.match, c.mode), c.expected, 1e-4f)
        << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode) << " match " << c.match;
  EXPECT_THROW(CanvasUtils::GetScaleFactor(1080, 1920, {720, 1280}, 0.5f, static_cast<ScreenMatchMode>(3)),
               std::invalid_argument);
}

TEST(WebRequestUtil, OnlyASuccessfulResultCounts) {
  for (auto result : {engine::HttpResult::ConnectionError, engine::HttpResult::ProtocolError,
                      engine::HttpResult::DataProcessingError}) {
    engine::HttpResponse r;
    // Only the result is set, so the verdict can't come from another field of the response.
    r.result = result;
    EXPECT_FALSE(WebRequestUtil::IsWebRequestSuccess(r));
  }
  engine::HttpResponse ok;
  ok.result = engine::HttpResult::Success;
  EXPECT_TRUE(WebRequestUtil::IsWebRequestSuccess(ok));
}

TEST(SafeArea, FitsThePanelToTheSafeAreaAndRefitsWhenTheScreenSizeChanges) {
  engine::Screen::Reset();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The area begins at a tenth of the height and covers eight tenths, so the anchors run from 0.1
  // to 0.1 + 0.8 = 0.9. It is set before the component is added, because the panel is read right
  // after AddComponent, without a world step.
  engine::Screen::SetSafeArea({0, h * 0.1f, w, h * 0.8f});
  engine::World world;
  auto& area = world.CreateObject("Panel").AddComponent<SafeArea>();
  EXPECT_FLOAT_EQ(area.panel().anchorMin.y, 0.1f);
  EXPECT_FLOAT_EQ(area.panel().anchorMax.y, 0.9f);
  EXPECT_FLOAT_EQ(area.panel().anchorMax.x, 1.0f);

  // The implementation alone: the first update fits (the stored size starts at 0), later ones with the
  // same screen size do not, even when the safe area itself moved.
  PanelAnchors panel;
  SafeAreaImplement fitter(panel);
  EXPECT_FALSE(fitter.IsScreenSame());
  fitter.Update();
  EXPECT_TRUE(fitter.IsScreenSame());
  EXPECT_FLOAT_EQ(panel.anchorMin.y, 0.1f);
  engine::Screen::SetSafeArea({w * 0.25f, 0, w * 0.5f, h});
  fitter.Update();
  EXPECT_FLOAT_EQ(panel.anchorMin.y, 0.1f);
  // Fits without comparing screen sizes, so the moved area takes effect: x from 0.25 to 0.25 + 0.5
  // = 0.75.
  fitter.UpdateSafeArea();
  EXPECT_FLOAT_EQ(panel.anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(panel.anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(panel.anchorMin.y, 0.0f);
  engine::Screen::Reset();
}

namespace {
// Makes a temporary folder the only resource root, so asset paths are relative to it. The roots
// are reset before the folder is deleted.
struct AssetFolder {
  AssetFolder() {
    dir = std::filesystem::temp_directory_path() / ("fwcore_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Config");
    std::ofstream(dir / "Config" / "settings.json") << "{\"a\":1}";
    engine::Resources::SetRoots({dir});
  }
  ~AssetFolder() {
    engine::Resources::Reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};
}  // namespace

TEST(ResourcesAssetManager, ReportsProgressThenTheAssetOrNothingBeforeReturning) {
  AssetFolder folder;
  engine::World w;
  Zorvane::AssetManagement::ResourcesAssetManager assets(*CoroutineManager::Instance());
  std::vector<std::string> events;
  // The world is never stepped, so both callbacks have to run inside this call. That is also why
  // the lambdas may capture the local list by reference.
  assets.LoadAsset<std::string>(
      "Config/settings.json", [&](float p) { events.push_back("progress " + std::to_string(p)); },
      [&](std::optional<std::string> text) { events.push_back(text ? "done " + *text : "done nothing"); });
  EXPECT_EQ(events, (std::vector<std::string>{"progress 1.000000", "done {\"a\":1}"}));
  events.clear();
  assets.LoadAsset<Zorvane::AssetManagement::IAssetManager::Bytes>(
      "Config/missing.json", [&](float) { events.push_back("progress"); },
      [&](std::optional<Zorvane::AssetManagement::IAssetManager::Bytes> bytes) {
        events.push_back(bytes ? "bytes" : "nothing");
      });
  // Progress is reported for a missing asset too, and the final callback gets nullopt, so a caller
  // always learns that the load is over.
  EXPECT_EQ(events, (std::vector<std::string>{"progress", "nothing"}));
  // Callbacks may be left out.
  assets.LoadAsset<std::string>("Config/settings.json", nullptr, nullptr);
}

TEST(FrameworkLog, WritesOneLinePerCallAtItsLevelWithTheArgumentsFilledIn) {
  engine::Log::SetStderr(false);
  engine::LogCapture capture;
  Log::Info("plain");
  // An argument may be used more than once, and a placeholder without a matching argument is left
  // as written.
  Log::Info("{0} of {1}, {0} again, {2} stays", 3, "five");
  Log::Warning("careful");
  Log::Error("bad {0}", 1.5);
  Log::DebugError(std::runtime_error("thrown"));
  // Console output is switched back on before the checks, because a failing ASSERT leaves the test
  // at once.
  engine::Log::SetStderr(true);
  // Guards the fixed indices below: each call must have added exactly one line.
  ASSERT_EQ(capture.lines().size(), 5u);
  EXPECT_EQ(capture.lines()[1].text, "3 of five, 3 again, {2} stays");
  EXPECT_EQ(capture.lines()[1].level, engine::Log::Level::Info);
  EXPECT_EQ(capture.lines()[2].level, engine::Log::Level::Warning);
  EXPECT_EQ(capture.lines()[3].text, "bad 1.5");
  EXPECT_EQ(capture.lines()[4].text, "thrown");
  EXPECT_EQ(capture.lines()[4].level, engine::Log::Level::Error);
}
