/*
 * Checks coroutines run by components: starting, waiting, stopping and cleaning up. StartRoutine
 * runs a routine up to its first wait, and World::Step resumes it at the point in the frame that
 * the wait names. Routines and hooks write into one shared log, so the tests compare exact order,
 * and a Guard in a routine shows when its locals are destroyed. The log is declared before the
 * World in these tests because teardown still writes to it. The random test near the end replaces
 * the log with counters of live frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/RoutineSystem.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Quiet {
  Quiet() { Log::SetStderr(false); }
  ~Quiet() { Log::SetStderr(true); }
};

// Writes a line when destroyed: shows when (and that) a routine's frame is destroyed.
struct Guard {
  std::vector<std::string>* log;
  std::string text;
  ~Guard() { log->push_back(text); }
};

// A component whose routines write into a shared log; the world's loop hooks write too when asked.
struct Host : Component {
  std::vector<std::string>* log;
  bool logHooks = false;
  // Lets a test run code inside the Update phase; it is called after the Update line is logged.
  std::function<void()> onUpdate;
  explicit Host(std::vector<std::string>* l) : log(l) {}

  void Update() override {
    if (logHooks) log->push_back("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (logHooks) log->push_back("LateUpdate");
  }
  void FixedUpdate() override {
    if (logHooks) log->push_back("FixedUpdate");
  }

  using Component::RegisterRoutine;

  // Logs `tag`, waits a frame, logs again; the guard shows the frame's destruction.
  Routine Steps(std::string tag, int frames) {
    Guard g{log, tag + ":destroyed"};
    for (int i = 0; i < frames; ++i) {
      log->push_back(tag + ":" + std::to_string(i));
      co_await NextFrame();
    }
    log->push_back(tag + ":end");
  }
  // Has no end of its own, so its destroyed line proves that something else ended it.
  Routine Forever(std::string tag) {
    Guard g{log, tag + ":destroyed"};
    log->push_back(tag + ":start");
    for (;;) {
      co_await NextFrame();
      log->push_back(tag + ":tick");
    }
  }
};

// Logs every OnUpdate of a system at the given order (tweens sit at 400).
struct ProbeSystem : System {
  std::vector<std::string>* log;
  std::string tag;
  ProbeSystem(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void OnUpdate() override { log->push_back(tag); }
};

// Counts the frames stepped until `done` becomes true (at most `limit`).
int FramesUntil(World& w, const bool& done, double frame = kFrame, int limit = 1000) {
  int n = 0;
  while (!done && n < limit) {
    w.Step(frame);
    ++n;
  }
  return n;
}

// The flag belongs to the test and has to outlive the routine; the frame keeps just the pointer.
Routine WaitSeconds(double s, bool* done) {
  co_await Seconds(s);
  *done = true;
}
Routine WaitReal(double s, bool* done) {
  co_await RealSeconds(s);
  *done = true;
}

}  // namespace

TEST(Routine, FirstStepRunsAtOnceAndTheRestFromTheFrameLoop) {
  std::vector<std::string> log;
  World w;
  auto& host = w.CreateObject("A").AddComponent<Host>(&log);
  RoutineHandle h = host.StartRoutine(host.Steps("r", 2));
  EXPECT_EQ(log, (std::vector<std::string>{"r:0"}));
  EXPECT_TRUE(h.running());
  ASSERT_NE(w.GetSystem<RoutineSystem>(), nullptr);
  w.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"r:0", "r:1"}));
  w.Step(kFrame);
  // The last step runs to the end and destroys the locals within the same frame, and the handle
  // stops reporting it as running.
  EXPECT_EQ(log, (std::vector<std::string>{"r:0", "r:1", "r:end", "r:destroyed"}));
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(RoutineHandle().running());
}

TEST(Routine, SecondsResumeInTheFirstFrameWhoseGameTimeReachedTheWait) {
  struct Case {
    double seconds, frame;
    int frames;
  };
  // Between frames, after some warm-up so that the start time carries rounding.
  for (const Case& c :
       {Case{0.5, kFrame, 30}, Case{0.5f, kFrame, 30}, Case{0.1f, kFrame, 6}, Case{1.0 / 60, kFrame, 1},
        Case{0, kFrame, 1}, Case{-1, kFrame, 1}, Case{0.02, 0.02, 1}, Case{0.05, 0.02, 3}, Case{2.0, 0.1, 20}}) {
    std::vector<std::string> log;
    World w;
    auto& host = w.CreateObject("A").AddComponent<Host>(&log);
    // Moves the clock away from zero, so that the start time is a sum of 37 frames with its
    // rounding.
    w.Advance(37 * c.frame, c.frame);
    bool done = false;
    host.StartRoutine(WaitSeconds(c.seconds, &done));
    EXPECT_FALSE(done);
    EXPECT_EQ(FramesUntil(w, done, c.frame), c.frames) << c.seconds << " s in frames of " << c.frame;
  }
  // From a component's Update: the wait counts from that frame's time.
  std::vector<std::string> log;
  World w;
  auto& host = w.CreateObject("A").AddComponent<Host>(&log);
  w.Advance(0.25);
  bool done = false;
  int64_t startFrame = -1;
  host.onUpdate = [&] {
    // Update runs in every frame, so this keeps the wait from being started again.
    if (startFrame >= 0) return;
    startFrame = w.clock().frameCount();
    host.StartRoutine(WaitSeconds(0.5, &done));
  };
  int64_t endFrame = -1;
  for (int i = 0; i < 100 && endFrame < 0; ++i) {
    w.Step(kFrame);
    // Once Step returns, the counter already stands at the following frame, hence the minus one.
    if (done) endFrame = w.clock().frameCount() - 1;  // the frame just stepped
  }
  EXPECT_EQ(endFrame - startFrame, 30);
}

TEST(Routine, ScaledWaitsStopWithTimeScaleZeroAndRealWaitsGoOn) {
  std::vector<std::string> log;
  World w;
  auto& host = w.CreateObject("A").AddComponent<Host>(&log);
  w.Step(kFrame);
  w.clock().SetTimeScale(0);
  bool scaled = false, real = false, realZero = false;
  host.StartRoutine(WaitSeconds(0.1, &scaled));
  host.StartRoutine(WaitReal(0.1, &real));
  host.StartRoutine(WaitReal(0, &realZero));
  w.Step(kFrame);
  EXPECT_TRUE(realZero);
  // One frame has passed in the Step above, and five more make six frames of 1/60, which is 0.1 s
  // of real time.
  EXPECT_EQ(FramesUntil(w, real), 5);
  // A full second with the time scale at zero adds nothing to the scaled wait of 0.1 s.
  w.Advance(1.0);
  EXPECT_FALSE(scaled);
  w.clock().SetTimeScale(1);
  EXPECT_EQ(FramesUntil(w, scaled), 6);  // game time starts moving again only now

  // Double speed halves the frames of a scaled wait.
  w.clock().SetTimeScale(2);
  bool fast = false;
  host.StartRoutine(WaitSeconds(0.5, &fast));
  // At scale 2 a frame adds 2/60 s of game time, so 0.5 s takes 15 frames instead of 30.
  EXPECT_EQ(FramesUntil(w, fast), 15);
}

TEST(Routine, ResumptionPointsWithinTheFrame) {
  std::vector<std::string> log;
  World w;
  w.AddSystem<ProbeSystem>(400, &log, "tweens");
  auto& host = w.CreateObject("A").AddComponent<Host>(&log);
  // Frames of 0.02 s: one fixed step each.
  w.Step(0.02);
  log.clear();
  host.logHooks = true;
  bool started = false;
  host.onUpdate = [&] {
    if (started) return;
    started = true;
    // The lambda has no captures and takes what it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures live in the lambda object, which is gone once this
    // statement ends and the routine is still waiting. The other lambda routines here follow the
    // same rule.
    host.StartRoutine([](std::vector<std::string>* log) -> Routine {
      log->push_back("r:start");
      co_await EndOfFrame();
      log->push_back("r:endOfFrame");
      co_await EndOfFrame();  // awaited at the end of a frame: the end of the next one
      log->push_back("r:endOfFrame2");
      co_await NextFixedStep();
      log->push_back("r:fixed");
      co_await NextFixedStep();  // awaited right after a fixed step: the next one's
      log->push_back("r:fixed2");
      co_await NextFrame();
      log->push_back("r:nextFrame");
    }(&log));
  };
  for (int i = 0; i < 5; ++i) w.Step(0.02);
  // Five frames, each beginning with FixedUpdate. The end-of-frame waits resume after LateUpdate
  // of frames 1 and 2, and the fixed-step waits right after FixedUpdate of frames 3 and 4. The
  // last wait begins in frame 4 before its Update, yet it resumes in frame 5 between Update and
  // tweens: NextFrame does not settle for a later point of the same frame.
  const std::vector<std::string> expected = {
      "FixedUpdate", "Update",     "r:start",     "tweens",        "LateUpdate",  "r:endOfFrame", "FixedUpdate",
      "Update",      "tweens",     "LateUpdate",  "r:endOfFrame2", "FixedUpdate", "r:fixed",      "Update",
      "tweens",      "LateUpdate", "FixedUpdate", "r:fixed2",      "Update",      "tweens",       "LateUpdate",
      "FixedUpdate", "Update",     "r:nextFrame", "tweens",        "LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST(Routine, UntilAndWhileAreCheckedEveryFrameAfterUpdate) {
  std::vector<std::string> log;
  World w;
  auto& host = w.CreateObject("A").AddComponent<Host>(&log);
  bool flag = false;
  int checks = 0;
  bool untilDone = false, whileDone = false;
  host.StartRoutine([](bool* flag, int* checks, bool* done) -> Routine {
    // The predicate copies the pointers and not the values, so it sees the flag as it is at the
    // time of the check.
    co_await Until([=] {
      ++*checks;
      return *flag;
    });
    *done = true;
  }(&flag, &checks, &untilDone));
  host.StartRoutine([](bool* flag, bool* done) -> Routine {
    co_await While([=] { return !*flag; });
    *done = true;
  }(&flag, &whileDone));
  EXPECT_EQ(checks, 0);  // not checked before the next frame
  w.Advance(3 * kFrame);
  // One check in each of the three frames; the fourth, in the frame that sets the flag, is the
  // last.
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(untilDone);
  host.onUpdate = [&] { flag = true; };  // set in Update: seen in the same frame
  w.Step(kFrame);
  EXPECT_TRUE(untilDone);
  EXPECT_TRUE(whileDone);
  EXPECT_EQ(checks, 4);
}

TEST(Routine, StartAndStopByNameWithAnArgument) {
  Quiet quiet;
  std::vector<std::string> log;
  World w;
  auto& host = w.CreateObject("A").AddComponent<Host>(&log);
  // The registered function builds a new routine at each start by name, so one name can have
  // several running at once, as the two counts below do.
  host.RegisterRoutine("Count", [&host](const std::any& arg) {
    return host.Steps("count" + std::to_string(std::any_cast<int>(arg)), 100);
  });
  host.RegisterRoutine("Tick", [&host] { return host.Forever("tick"); });
  RoutineHandle a = host.StartRoutine("Count", 1);
  RoutineHandle b = host.StartRoutine("Count", 2);
  RoutineHandle t = host.StartRoutine("Tick");
  // A routine passed along with a name needs no registration; the name serves to stop it later.
  RoutineHandle o = host.StartRoutine("Other", host.Forever("other"));
  RoutineHandle u = host.StartRoutine(host.Forever("unnamed"));
  EXPECT_EQ(log, (std::vector<std::string>{"count1:0", "count2:0", "tick:start", "other:start", "unnamed:start"}));
  w.Step(kFrame);
  log.clear();

  // Stops both routines of that name. They are suspended between frames, so their guards write
  // before the call returns.
  host.StopRoutine("Count");
  EXPECT_FALSE(a.running());
  EXPECT_FALSE(b.running());
  EXPECT_TRUE(t.running());
  EXPECT_EQ(log, (std::vector<std::string>{"count1:destroyed", "count2:destroyed"}));
  log.clear();
  w.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"tick:tick", "other:tick", "unnamed:tick"}));

  host.StopRoutine("Other");
  host.StopRoutine(u);
  EXPECT_FALSE(o.running());
  EXPECT_FALSE(u.running());
  EXPECT_TRUE(t.running());
  host.StopRoutine("Nothing");  // no routine of that name: nothing happens

  // A bad argument or an unknown name: an error, an empty handle, nothing runs.
  LogCapture cap;
  log.clear();
  // The cast of the argument to int throws before Steps is called, so no routine comes into being
  // and the log stays empty.
  EXPECT_TRUE(host.StartRoutine("Count", std::string("x")).empty());
  EXPECT_TRUE(host.StartRoutine("Missing").empty());
  EXPECT_EQ(cap.CountErrors(), 2);
  EXPECT_TRUE(cap.Contains("Missing"));
  EXPECT_TRUE(log.empty());

  // Another component cannot stop this one's routines, by name or by handle.
  auto& other = w.CreateObject("B").AddComponent<Host>(&log);
  // Tick is running, but on the other component: names, handles and StopAllRoutines reach the
  // routines of the component they are called on.
  other.StopRoutine("Tick");
  other.StopAllRoutines();
  other.StopRoutine(t);
  EXPECT_TRUE(t.running());

  host.StopAllRoutines();
  EXPECT_FALSE(t.running());
  log.clear();
  w.Advance(0.1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(w.GetSystem<RoutineSystem>()->runningCount(), 0u);
}

TEST(Routine, StopFromInsideItselfFinishesTheStepAndNeverResumes) {
  std::vector<std::string> log;
  World w;
  auto& host = w.CreateObject("A").AddComponent<Host>(&log);
  struct Case {
    std::string how;
    bool inFirstStep;
  };
  for (const Case& c :
       {Case{"name", false}, Case{"all", false}, Case{"handle", false}, Case{"name", true}, Case{"all", true}}) {
    log.clear();
    // Shared with the routine, which reads the handle after the assignment below has filled it.
    auto handle = std::make_shared<RoutineHandle>();
    *handle = host.StartRoutine("Self", [](Host* host, Case c, std::shared_ptr<RoutineHandle> handle) -> Routine {
      Guard g{host->log, "destroyed"};
      if (!c.inFirstStep) co_await NextFrame();
      host->log->push_back("before");
      if (c.how == "name") host->StopRoutine("Self");
      if (c.how == "all") host->StopAllRoutines();
      if (c.how == "handle") host->StopRoutine(*handle);
      host->log->push_back("after");
      // A routine cannot be destroyed while it is executing, so the stop takes effect at this
      // wait: "after" is still logged, "resumed" is not.
      co_await NextFrame();
      host->log->push_back("resumed");
    }(&host, c, handle));
    w.Advance(5 * kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after", "destroyed"})) << c.how << " " << c.inFirstStep;
    EXPECT_FALSE(handle->running());
  }
}

TEST(Routine, DeactivationOfTheObjectOrAnAncestorEndsItsRoutines) {
  std::vector<std::string> log;
  World w;
  auto& root = w.CreateObject("Root");
  auto& child = w.CreateObject("Child", &root);
  auto& host = child.AddComponent<Host>(&log);
  auto& rootHost = root.AddComponent<Host>(&log);

  // Disabling the component alone does not stop them.
  RoutineHandle r = host.StartRoutine(host.Forever("r"));
  // Stays disabled for the rest of the test, so the later starts also show that a disabled
  // component on an active object may start routines.
  host.SetEnabled(false);
  w.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"r:start", "r:tick"}));
  EXPECT_TRUE(r.running());

  // The object itself.
  child.SetActive(false);
  EXPECT_FALSE(r.running());
  EXPECT_EQ(log.back(), "r:destroyed");
  // Activating the object again does not bring back the routine that its deactivation ended.
  child.SetActive(true);
  log.clear();
  w.Advance(3 * kFrame);
  EXPECT_TRUE(log.empty());

  // An ancestor: the child's and the root's routines end.
  host.StartRoutine(host.Forever("c"));
  rootHost.StartRoutine(rootHost.Forever("p"));
  w.Step(kFrame);
  root.SetActive(false);
  // Deactivation works from the root downwards: the root's routine ends before the child's,
  // although the child's was started and ticked first.
  EXPECT_EQ(log, (std::vector<std::string>{"c:start", "p:start", "c:tick", "p:tick", "p:destroyed", "c:destroyed"}));

  // Destruction.
  root.SetActive(true);
  log.clear();
  host.StartRoutine(host.Forever("d"));
  // Destroying the root ends the child's routine at once, without waiting for the next step.
  w.Destroy(root);
  EXPECT_EQ(log, (std::vector<std::string>{"d:start", "d:destroyed"}));
  w.Advance(3 * kFrame);
  EXPECT_EQ(w.GetSystem<RoutineSystem>()->runningCount(), 0u);
}

TEST(Routine, AStepThatDeactivatesItsOwnObjectFinishesThatStep) {
  std::vector<std::string> log;
  World w;
  auto& root = w.CreateObject("Root");
  auto& obj = w.CreateObject("Obj", &root);
  auto& host = obj.AddComponent<Host>(&log);
  for (bool viaAncestor : {false, true}) {
    for (bool inFirstStep : {false, true}) {
      log.clear();
      RoutineHandle h = host.StartRoutine([](Host* host, GameObject* target, bool inFirstStep) -> Routine {
        Guard g{host->log, "destroyed"};
        if (!inFirstStep) co_await Seconds(0.1);
        host->log->push_back("before");
        // Deactivation ends the routines of the object, and this one is in the middle of a step.
        // It has to finish the step first and is destroyed at the wait that follows.
        target->SetActive(false);
        host->log->push_back("after");
        co_await Seconds(0);
        host->log->push_back("resumed");
      }(&host, viaAncestor ? &root : &obj, inFirstStep));
      w.Advance(0.2);
      EXPECT_EQ(log, (std::vector<std::string>{"before", "after", "destroyed"})) << viaAncestor << inFirstStep;
      EXPECT_FALSE(h.running());
      // The target was either the root or the object itself, so both are switched on again for the
      // next round.
      root.SetActive(true);
      obj.SetActive(true);
    }
  }
}

TEST(Routine, StartingOnAnInactiveOrDestroyedOwnerIsRefused) {
  Quiet quiet;
  std::vector<std::string> log;
  World w;
  auto& parent = w.CreateObject("Parent");
  auto& obj = w.CreateObject("Obj", &parent);
  auto& host = obj.AddComponent<Host>(&log);
  host.RegisterRoutine("Named", [&host] { return host.Forever("named"); });
  // The count tells whether a refused routine was freed: its frame holds a copy, so a frame left
  // behind would keep the count above 1.
  auto kept = std::make_shared<int>(0);  // held by the refused routine's frame, freed with it
  auto start = [&] {
    LogCapture cap;
    // Calling the lambda creates the frame before StartRoutine can refuse it. The body does not
    // run on creation, so "ran" in the log would mean that a refused routine was started.
    RoutineHandle a = host.StartRoutine([](std::shared_ptr<int> k, std::vector<std::string>* log) -> Routine {
      (void)k;
      log->push_back("ran");
      co_return;
    }(kept, &log));
    RoutineHandle b = host.StartRoutine("Named");
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(cap.CountErrors(), 2);
    EXPECT_TRUE(cap.Contains("Obj"));
  };
  obj.SetActive(false);
  start();
  obj.SetActive(true);
  // The object itself is active here, but an inactive parent is enough for the start to be
  // refused.
  parent.SetActive(false);
  start();
  parent.SetActive(true);
  obj.RemoveComponent(host);
  // Called with no Step since the removal: a component taken off its object is refused in the same
  // way as one on an inactive object.
  start();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(kept.use_count(), 1);
}

TEST(Routine, ARemovedComponentsRoutinesEndBeforeItIsReleased) {
  std::vector<std::string> log;
  World w;
  auto& obj = w.CreateObject("Obj");
  auto& host = obj.AddComponent<Host>(&log);
  auto& other = obj.AddComponent<Host>(&log);
  host.StartRoutine(host.Forever("h"));
  other.StartRoutine(other.Forever("o"));
  w.Step(kFrame);
  log.clear();
  obj.RemoveComponent(host);  // between frames: it ends at once and never resumes
  EXPECT_EQ(log, (std::vector<std::string>{"h:destroyed"}));
  log.clear();
  w.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"o:tick"}));

  // Removed during a frame by another routine: ended by the end of that frame.
  auto& third = obj.AddComponent<Host>(&log);
  third.StartRoutine(third.Forever("t"));
  other.StartRoutine([](GameObject* obj, Component* victim) -> Routine {
    // Waits until the ticks of this frame are over, so the victim still logs its tick, and its end
    // is logged before the same Step returns.
    co_await EndOfFrame();
    obj->RemoveComponent(*victim);
  }(&obj, &third));
  log.clear();
  w.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"o:tick", "t:tick", "t:destroyed"}));
}

// A routine to be awaited by another one. The guard's line comes whether it ends normally, throws,
// or is destroyed during the wait.
Routine Child(std::vector<std::string>* log, double wait, bool fail) {
  Guard g{log, "child:destroyed"};
  log->push_back("child:start");
  co_await Seconds(wait);
  if (fail) throw std::runtime_error("child failed");
  log->push_back("child:end");
}

TEST(Routine, ANestedRoutineRunsToItsEndAsPartOfItsParent) {
  Quiet quiet;
  std::vector<std::string> log;
  World w;
  auto& obj = w.CreateObject("Obj");
  auto& host = obj.AddComponent<Host>(&log);
  RoutineHandle h = host.StartRoutine([](std::vector<std::string>* log) -> Routine {
    Guard g{log, "parent:destroyed"};
    log->push_back("parent:start");
    // The nested routine starts at once, within the parent's own step, and the parent does not go
    // on until it has ended.
    co_await Child(log, 0.1, false);
    log->push_back("parent:after");
    co_await Child(log, 0, false);
    try {
      // The exception passes from the nested routine to the parent at this wait, after the nested
      // locals are destroyed. The parent can catch it and carry on, and no routine fails.
      co_await Child(log, 0, true);
    } catch (const std::exception& e) {
      log->push_back(std::string("parent caught ") + e.what());
    }
    co_await NextFrame();
    log->push_back("parent:end");
  }(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start"}));
  w.Advance(5 * kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start"}));
  w.Step(kFrame);  // 0.1 s: the child ends and the parent goes on in the same step
  EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start", "child:end", "child:destroyed",
                                           "parent:after", "child:start"}));
  log.clear();
  // The first of these frames ends the second child and starts the third, the next one brings its
  // exception and the catch, and the last finishes the parent.
  w.Advance(3 * kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"child:end", "child:destroyed", "child:start", "child:destroyed",
                                           "parent caught child failed", "parent:end", "parent:destroyed"}));
  EXPECT_FALSE(h.running());

  // Deactivation while the nested routine waits destroys both frames, innermost first.
  log.clear();
  host.StartRoutine([](std::vector<std::string>* log) -> Routine {
    Guard g{log, "parent:destroyed"};
    co_await Child(log, 1.0, false);
    log->push_back("parent:after");
  }(&log));
  w.Step(kFrame);
  obj.SetActive(false);
  // The nested frame is destroyed before the one that awaits it, in the order in which ordinary
  // calls unwind.
  EXPECT_EQ(log, (std::vector<std::string>{"child:start", "child:destroyed", "parent:destroyed"}));
}

TEST(Routine, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  Quiet quiet;
  LogCapture cap;
  std::vector<std::string> log;
  World w;
  auto& host = w.CreateObject("Thrower").AddComponent<Host>(&log);
  host.StartRoutine(host.Forever("other"));
  RoutineHandle first = host.StartRoutine("FirstStep", [](std::vector<std::string>* log) -> Routine {
    Guard g{log, "first:destroyed"};
    throw std::runtime_error("boom at once");
    // Not reached, but the keyword makes the lambda a coroutine. Without it the exception would be
    // thrown while the argument is built, before StartRoutine is called.
    co_return;
  }(&log));
  EXPECT_FALSE(first.running());
  RoutineHandle later = host.StartRoutine("Later", [](std::vector<std::string>* log) -> Routine {
    Guard g{log, "later:destroyed"};
    co_await NextFrame();
    // Needs a handler for exceptions of any type; one for std::exception alone would let this
    // value escape from Step.
    throw 42;  // not a std::exception
  }(&log));
  RoutineHandle pred = host.StartRoutine(
      "Pred", []() -> Routine { co_await Until([]() -> bool { throw std::logic_error("bad predicate"); }); }());
  // One error so far: Later has yet to resume, and the predicate is not checked before the next
  // frame.
  EXPECT_EQ(cap.CountErrors(), 1);
  EXPECT_TRUE(cap.Contains("Routine 'FirstStep' on 'Thrower' failed: boom at once"));
  w.Step(kFrame);
  // A second frame shows that the failed routines are not resumed or reported again while the
  // other one goes on ticking.
  w.Step(kFrame);
  EXPECT_FALSE(later.running());
  EXPECT_FALSE(pred.running());
  EXPECT_EQ(cap.CountErrors(), 3);
  EXPECT_TRUE(cap.Contains("'Later'"));
  EXPECT_TRUE(cap.Contains("bad predicate"));
  EXPECT_EQ(
      log, (std::vector<std::string>{"other:start", "first:destroyed", "other:tick", "later:destroyed", "other:tick"}));
}

TEST(Routine, AWaitThatIsNotARoutineWaitEndsTheRoutine) {
  Quiet quiet;
  LogCapture cap;
  std::vector<std::string> log;
  World w;
  auto& host = w.CreateObject("A").AddComponent<Host>(&log);
  // This wait suspends the coroutine without telling the routine system when to resume it. It
  // would hang for good, so the system ends it with an error during the start.
  RoutineHandle h = host.StartRoutine([]() -> Routine { co_await std::suspend_always{}; }());
  EXPECT_FALSE(h.running());
  EXPECT_EQ(cap.CountErrors(), 1);
}

TEST(Routine, RoutinesStartedAndStoppedFromOtherRoutinesAndTeardown) {
  std::vector<std::string> log;
  {
    World w;
    auto& a = w.CreateObject("A").AddComponent<Host>(&log);
    auto& b = w.CreateObject("B").AddComponent<Host>(&log);
    // Started ahead of the fillers so that it resumes first in the pass and can stop them before
    // their turn.
    a.StartRoutine([](Host* a, Host* b) -> Routine {
      co_await NextFrame();
      b->StopRoutine("Filler");
      // Enough starts to grow the list while the pass runs over it.
      for (int i = 0; i < 40; ++i) b->StartRoutine(b->Forever("n" + std::to_string(i)));
      a->StartRoutine(a->Forever("late"));
      a->log->push_back("spawned");
    }(&a, &b));
    for (int i = 0; i < 40; ++i) b.StartRoutine("Filler", b.Steps("f" + std::to_string(i), 3));
    log.clear();
    w.Step(kFrame);
    // 40 fillers stopped before their turn in the pass, 41 started, none resumed twice.
    EXPECT_EQ(log.size(), 40u + 41u + 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "f0:destroyed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "f0:1"), 0);
    // The fillers are stopped and the routine that started the others has ended, which leaves the
    // 40 new ones and "late".
    EXPECT_EQ(w.GetSystem<RoutineSystem>()->runningCount(), 41u);
    log.clear();
    w.Step(kFrame);
    EXPECT_EQ(log.size(), 41u);  // one tick each
    EXPECT_EQ(log.back(), "late:tick");
    log.clear();
  }
  // The world's teardown destroyed every frame.
  EXPECT_EQ(log.size(), 41u);
}

namespace {

int gLiveTop = 0, gLiveNested = 0;  // frames of started and of awaited routines
// Lives as a local in a routine and counts it from the moment its body begins, so a routine that
// was refused before its first step is not counted. Copying is ruled out because a copy would be
// subtracted without having been added.
struct FrameCounter {
  int* count;
  explicit FrameCounter(bool nested) : count(nested ? &gLiveNested : &gLiveTop) { ++*count; }
  ~FrameCounter() { --*count; }
  FrameCounter(const FrameCounter&) = delete;
};

struct Chaos : Component {
  int* started;
  explicit Chaos(int* s) : started(s) {}
};

// Does random things between random waits: nested routines, stops by name (itself included),
// deactivating its own object, starting more routines, removing its own component.
Routine Wander(Chaos* self, GameObject* obj, uint32_t seed, int depth) {
  FrameCounter counter(depth > 0);
  std::mt19937 rng(seed);
  // Counts nested routines as well as started ones, so the limit of 5000 below applies to both
  // together.
  ++*self->started;
  for (int i = 0; i < 6; ++i) {
    switch (rng() % 11) {
      case 0:
        co_await NextFrame();
        break;
      case 1:
        co_await Seconds((rng() % 8) / 60.0);
        break;
      case 2:
        co_await RealSeconds((rng() % 8) / 60.0);
        break;
      case 3:
        co_await EndOfFrame();
        break;
      case 4:
        co_await NextFixedStep();
        break;
      case 5:
        // Captures the generator by reference, which works because it is a local of this coroutine
        // and its frame stays alive while the wait is pending.
        co_await Until([&rng] { return rng() % 3 == 0; });
        break;
      case 6:
        // The depth limit allows three levels of nesting below a started routine, so the recursion
        // ends.
        if (depth < 3) co_await Wander(self, obj, rng(), depth + 1);
        break;
      case 7:
        // Can stop the very routine that is running, or the one this is nested in. The loop then
        // goes on until its next real wait, so further actions may follow the stop.
        self->StopRoutine("Wander");
        break;
      case 8:
        obj->SetActive(false);
        break;
      case 9:
        // The limit keeps routines that start routines from growing without end; a start on an
        // object that has just been deactivated is refused.
        if (*self->started < 5000) self->StartRoutine("Wander", Wander(self, obj, rng(), 0));
        break;
      case 10:
        if (rng() % 4 == 0) obj->RemoveComponent(*self);
        // From a nested routine this travels up through the awaiting ones, none of which catches
        // it, and ends the whole started routine.
        if (rng() % 8 == 0) throw std::runtime_error("chaos");
        break;
    }
  }
}

}  // namespace

TEST(Routine, RandomStartsStopsAndDeactivationsNeverLeakOrTouchDeadFrames) {
  Quiet quiet;
  for (uint32_t seed : {12345u, 1u, 2u, 3u, 4u, 5u, 6u, 7u}) {
    // The counters are global, so each seed starts them from zero.
    gLiveTop = gLiveNested = 0;
    int started = 0;
    {
      World w;
      std::mt19937 rng(seed);
      auto& root = w.CreateObject("Root");
      std::vector<GameObject*> objects;
      for (int i = 0; i < 12; ++i) {
        // Every third object stands at the top and the others hang under the root, so switching
        // the root off ends routines in some objects and not in others.
        auto& o = w.CreateObject("O" + std::to_string(i), i % 3 == 0 ? nullptr : &root);
        o.AddComponent<Chaos>(&started);
        objects.push_back(&o);
      }
      for (int frame = 0; frame < 600; ++frame) {
        for (int k = 0; k < 4; ++k) {
          GameObject* obj = objects[rng() % objects.size()];
          Chaos* c = obj->GetComponent<Chaos>();
          switch (rng() % 8) {
            case 0:
            case 1:
            case 2:
              if (c && started < 5000) c->StartRoutine("Wander", Wander(c, obj, rng(), 0));
              break;
            case 3:
              if (c) c->StopAllRoutines();
              break;
            case 4:
              obj->SetActive(!obj->activeSelf());
              break;
            case 5:
              root.SetActive(rng() % 4 != 0);
              break;
            case 6:
              // Puts back a component that a routine removed, so that the object takes part again.
              if (!c) obj->AddComponent<Chaos>(&started);
              break;
            case 7:
              if (rng() % 3 == 0) {
                size_t i = std::find(objects.begin(), objects.end(), obj) - objects.begin();
                // Read before the object is destroyed, so that the replacement goes to the same
                // place in the tree.
                bool underRoot = obj->transform().parent() != nullptr;
                w.Destroy(*obj);
                // Overwrites the slot in the list, so that no later action picks the destroyed
                // object.
                objects[i] = &w.CreateObject("New", underRoot ? &root : nullptr);
                objects[i]->AddComponent<Chaos>(&started);
              }
              break;
          }
        }
        // Mixes frame lengths: at 0.02 s for a fixed step, a normal frame may contain none and a
        // long one may contain two, which varies when fixed-step waits resume.
        w.Step(frame % 7 == 0 ? 0.035 : kFrame);
        // Every started routine still alive is running, and nothing else is left.
        auto* routines = w.GetSystem<RoutineSystem>();
        // Nested routines are left out because they run as part of their parent. The null check
        // covers a frame in which the world has no routine system yet.
        ASSERT_EQ(gLiveTop, routines ? static_cast<int>(routines->runningCount()) : 0) << seed << " frame " << frame;
      }
      EXPECT_GT(started, 300);  // the run did exercise the system
    }
    EXPECT_EQ(gLiveTop, 0);
    // Checked after the world is gone, when no started or nested routine may be left alive.
    EXPECT_EQ(gLiveNested, 0);
  }
}

namespace {
// Starts one kind of short wait from its start or enable handler (or from an object it spawns in its
// start handler) and writes the frame in which the wait began and the one in which it ended.
struct EarlyWaiter : Component {
  enum class From { Start, Enable, SpawnedInStart };
  enum class Wait { NextFrame, SecondsZero, Until, While };
  From from;
  Wait wait;
  std::vector<int64_t>* frames;
  EarlyWaiter(From f, Wait w, std::vector<int64_t>* out) : from(f), wait(w), frames(out) {}

  void OnEnable() override {
    if (from == From::Enable) StartRoutine(Run());
  }
  void Start() override {
    if (from == From::Start) StartRoutine(Run());
    // The spawned object waits from its enable handler, so this covers an enable handler that runs
    // inside another object's start handler.
    if (from == From::SpawnedInStart)
      world().CreateObject("Spawned").AddComponent<EarlyWaiter>(From::Enable, wait, frames);
  }
  Routine Run() {
    // The first entry is written when the routine starts and the second when its wait is over, so
    // a finished run leaves exactly two.
    frames->push_back(Time::frameCount());
    switch (wait) {
      case Wait::NextFrame: co_await NextFrame(); break;
      case Wait::SecondsZero: co_await Seconds(0); break;
      // Already true when awaited, as the While condition below is already false: both still have
      // to give up one frame.
      case Wait::Until: co_await Until([] { return true; }); break;
      case Wait::While: co_await While([] { return false; }); break;
    }
    frames->push_back(Time::frameCount());
  }
};

// Makes the waiter from its first Update, inside a frame, as a spawn during play would.
struct WaiterSpawner : Component {
  EarlyWaiter::From from;
  EarlyWaiter::Wait wait;
  std::vector<int64_t>* frames;
  bool done = false;
  WaiterSpawner(EarlyWaiter::From f, EarlyWaiter::Wait w, std::vector<int64_t>* out) : from(f), wait(w), frames(out) {}
  void Update() override {
    if (done) return;
    done = true;
    world().CreateObject("Waiter").AddComponent<EarlyWaiter>(from, wait, frames);
  }
};
}  // namespace

TEST(Routine, ShortWaitsYieldAFrameWhereverTheyStart) {
  using From = EarlyWaiter::From;
  using Wait = EarlyWaiter::Wait;
  for (From from : {From::Start, From::Enable, From::SpawnedInStart}) {
    for (Wait wait : {Wait::NextFrame, Wait::SecondsZero, Wait::Until, Wait::While}) {
      SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(from) << ", wait " << static_cast<int>(wait));
      std::vector<int64_t> frames;
      World w;
      w.CreateObject("Spawner").AddComponent<WaiterSpawner>(from, wait, &frames);
      for (int i = 0; i < 5; ++i) w.Step(kFrame);
      // Two entries show that one routine ran and finished. The test compares them with each
      // other, so it does not depend on the frame in which the handler is called.
      ASSERT_EQ(frames.size(), 2u);
      EXPECT_EQ(frames[1], frames[0] + 1);
    }
  }
}
