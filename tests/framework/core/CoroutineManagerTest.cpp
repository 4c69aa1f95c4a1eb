/*
 * Drives the coroutine host through a simulated world to pin down how Instance finds or makes it,
 * when its routines resume and how it ends. Each test builds an engine::World first and then moves
 * time by hand with Step or Advance. The routines Steps and Ticks write through raw pointers into
 * locals of the test, so a log or a counter shows exactly which waits have passed. Those locals
 * must outlive the last step in which their routine can resume.
 */
#include "framework/core/CoroutineManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "framework/core/DontDestroy.h"

using Zorvane::Util::CoroutineManager;
using Zorvane::Util::ICoroutineManager;

namespace {

// Silences stderr for one scope. The destructor switches it on unconditionally, so an inner
// instance would end the silence of an outer one. Tests declare it before the world, so it is
// destroyed after the world and covers teardown too.
struct QuietLog {
  QuietLog() { engine::Log::SetStderr(false); }
  ~QuietLog() { engine::Log::SetStderr(true); }
};

// Records its steps: the first before any wait, then one per wait of the host.
engine::Routine Steps(ICoroutineManager* host, std::vector<std::string>* log) {
  log->push_back("first");
  co_await host->WaitForEndOfFrame();
  log->push_back("end of frame");
  co_await host->WaitForFixedUpdate();
  log->push_back("fixed step");
  co_await host->WaitForOneSecond();
  log->push_back("one second");
}

// The count rises before the wait, so it is 1 as soon as the routine starts and grows by one per
// resume. The loop has no exit, so the routine must be ended from outside.
engine::Routine Ticks(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame();
  }
}

int CountNamed(engine::World& w, const std::string& name) {
  int n = 0;
  // Destroyed objects may still be listed among the roots, so they are skipped. Children are not
  // searched.
  for (auto* root : w.roots())
    if (!root->isDestroyed() && root->name() == name) ++n;
  return n;
}

}  // namespace

TEST(CoroutineManager, InstanceMakesOneKeptHostThatRunsOnAcrossSceneSwitches) {
  QuietLog quiet;
  engine::World w;
  engine::Scenes::Register("WorldMap", [](engine::GameObject&) {});
  engine::Scenes::Register("GamePlay", [](engine::GameObject&) {});
  engine::Scenes::LoadFirst("WorldMap");
  CoroutineManager* host = CoroutineManager::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(CoroutineManager::Instance(), host);
  EXPECT_EQ(CountNamed(w, "CoroutineManager"), 1);
  EXPECT_EQ(host->gameObject().name(), "CoroutineManager");

  int ticks = 0;
  auto handle = host->Coroutine(Ticks(&ticks));
  EXPECT_EQ(ticks, 1);  // the first step ran inside the call
  engine::Scenes::LoadSingle("GamePlay");
  w.Advance(0.2);
  EXPECT_TRUE(engine::Scenes::IsLoaded("GamePlay"));
  EXPECT_EQ(CoroutineManager::Instance(), host);
  EXPECT_TRUE(handle.running());
  // Read after the scene switch has settled, so that the single step below accounts for exactly
  // one more tick.
  const int before = ticks;
  w.Step(1.0 / 60);
  EXPECT_EQ(ticks, before + 1);

  host->Stop(handle);
  w.Advance(0.1);
  EXPECT_EQ(ticks, before + 1);
  EXPECT_FALSE(handle.running());
}

TEST(CoroutineManager, RoutinesRunTheirFirstStepAtOnceThenResumeAfterTheCachedWaits) {
  engine::World w;
  ICoroutineManager* host = CoroutineManager::Instance();
  std::vector<std::string> log;
  auto handle = host->Coroutine(Steps(host, &log));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  // One short step ends the end-of-frame wait but not the fixed-update wait that follows it; the
  // next step of 0.02 ends that one.
  w.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "end of frame"}));
  w.Step(0.02);
  EXPECT_EQ(log.back(), "fixed step");
  // The second is counted from the fixed step: 0.9 falls short of it, and 0.9 + 0.2 = 1.1 is past
  // it.
  w.Advance(0.9);
  EXPECT_EQ(log.back(), "fixed step");
  w.Advance(0.2);
  EXPECT_EQ(log.back(), "one second");
  EXPECT_FALSE(handle.running());

  // The waits are shared: a second routine awaiting them works alike.
  log.clear();
  host->Coroutine(Steps(host, &log));
  w.Advance(1.2);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "end of frame", "fixed step", "one second"}));
}

TEST(CoroutineManager, RoutinesStartedUnderANameStopByThatName) {
  engine::World w;
  ICoroutineManager* host = CoroutineManager::Instance();
  int a = 0, b = 0;
  host->Coroutine("Retry", Ticks(&a));
  host->Coroutine("Reload", Ticks(&b));
  // Stop also takes a handle, so the explicit string_view selects the overload that goes by name.
  // The first counter then keeps the 1 from its start, while the other goes on.
  host->Stop(std::string_view("Retry"));
  w.Advance(0.1);
  EXPECT_EQ(a, 1);
  EXPECT_GT(b, 1);
}

TEST(CoroutineManager, ASecondHostLogsTheDuplicateAndRemovesItsObject) {
  QuietLog quiet;
  engine::World w;
  // The object's name differs from the one Instance gives its own host, so the zero count at the
  // end proves that no extra host was made.
  engine::GameObject& first = w.CreateObject("AdsHost");
  first.AddComponent<Zorvane::Util::DontDestroy>();
  auto& host = first.AddComponent<CoroutineManager>();
  EXPECT_TRUE(host.registered());
  EXPECT_EQ(CoroutineManager::Instance(), &host);
  EXPECT_TRUE(w.IsPersistent(first));
  int ticks = 0;
  host.Coroutine(Ticks(&ticks));

  engine::LogCapture capture;
  engine::GameObject& second = w.CreateObject("SecondHost");
  // The reference must be taken before the component is added, because the object is already gone
  // when AddComponent returns.
  engine::ObjectRef secondRef(&second);
  auto& duplicate = second.AddComponent<CoroutineManager>();
  EXPECT_FALSE(duplicate.registered());
  EXPECT_FALSE(secondRef);
  ASSERT_EQ(capture.CountErrors(), 1);
  EXPECT_TRUE(capture.Contains("Duplicate Coroutine Manager. SecondHost"));

  w.Advance(0.1);
  EXPECT_EQ(CoroutineManager::Instance(), &host);
  EXPECT_GT(ticks, 1);
  EXPECT_EQ(CountNamed(w, "CoroutineManager"), 0);
}

TEST(CoroutineManager, AHostPlacedInASceneGoesWithItAndTheNextInstanceIsFresh) {
  engine::World w;
  engine::Scenes::Register("Title", [](engine::GameObject& root) {
    // The host hangs below the scene root and has no DontDestroy, so it leaves with the scene.
    root.world().CreateObject("Host", &root).AddComponent<CoroutineManager>();
  });
  engine::Scenes::Register("WorldMap", [](engine::GameObject&) {});
  engine::Scenes::LoadFirst("Title");
  CoroutineManager* placed = CoroutineManager::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->gameObject().name(), "Host");
  engine::Scenes::LoadSingle("WorldMap");
  w.Advance(0.1);
  CoroutineManager* fresh = CoroutineManager::Instance();
  ASSERT_NE(fresh, nullptr);
  // Compares names rather than pointers, since a new host could be given the freed address of the
  // old one.
  EXPECT_EQ(fresh->gameObject().name(), "CoroutineManager");
}
