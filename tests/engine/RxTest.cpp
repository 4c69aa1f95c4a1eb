/*
 * Exercises the rx streams by pushing input in at one end and comparing what callbacks collected
 * at the other. Input comes by hand from a Subject or a rx::Create producer, or from time, by
 * stepping a World whose clock drives timers, delays and retry waits. Time-based cases build the
 * World before they subscribe, because a timer subscribed with no current World reports an error
 * instead. Nothing sleeps or uses threads, so the exact frame and order of each callback can be
 * asserted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Observable.h"
#include "engine/RxScheduler.h"
#include "engine/RxStream.h"
#include "engine/Subject.h"
#include "engine/World.h"

using namespace engine;
using rx::Error;
using rx::TimeBase;
using rx::Unit;

namespace {

// Records what a stream sends.
template <class T>
struct Recorder {
  // The observer captures this, so a Recorder has to stay in place and outlive its subscription;
  // the tests declare it first. Calling observer() again gives another observer that feeds the
  // same fields.
  std::vector<T> values;
  std::vector<std::string> errors;
  int completions = 0;
  rx::Observer<T> observer() {
    return {[this](const T& v) { values.push_back(v); }, [this](const Error& e) { errors.push_back(e.message); },
            [this] { ++completions; }};
  }
};

// Lets a test run its own code inside a frame. The hooks can be set after AddComponent because
// Start runs in a later Step; an empty std::function would throw when called, hence the checks.
struct Probe : Component {
  std::function<void(Probe&)> onStart, onUpdate;
  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

// Inside a Step this is the number of the running frame, counted from 0; between Steps it is
// already the number of the next one.
int64_t FrameOf(World& w) { return w.clock().frameCount(); }

}  // namespace

TEST(RxStream, SelectWhereTakeFirst) {
  Subject<int> source;
  Recorder<std::string> mapped;
  Recorder<int> firstEven, two;
  Subscription a = source.AsStream()
                       .Where([](int v) { return v % 2 == 1; })
                       .Select([](int v) { return std::to_string(v * 10); })
                       .Subscribe(mapped.observer());
  Subscription b = source.AsStream().Where([](int v) { return v % 2 == 0; }).First().Subscribe(firstEven.observer());
  Subscription c = source.AsStream().Take(2).Subscribe(two.observer());
  for (int v : {1, 2, 3, 4, 5}) source.OnNext(v);
  EXPECT_EQ(mapped.values, (std::vector<std::string>{"10", "30", "50"}));
  EXPECT_EQ(mapped.completions, 0);
  EXPECT_EQ(firstEven.values, (std::vector<int>{2}));
  EXPECT_EQ(firstEven.completions, 1);
  EXPECT_EQ(two.values, (std::vector<int>{1, 2}));
  EXPECT_EQ(two.completions, 1);
  // The ended ones let go of the subject.
  source.OnNext(6);
  EXPECT_EQ(firstEven.values.size(), 1u);
  // Only a still holds the subject here. When disposing it leaves no observers, that proves First
  // and Take detached by themselves on completing.
  EXPECT_TRUE(source.HasObservers());
  a.Dispose();
  EXPECT_FALSE(source.HasObservers());
}

TEST(RxStream, EdgeCasesOfTheOperators) {
  Recorder<int> firstOfEmpty, takeNone, fromValue;
  Subscription a = rx::Empty<int>().First().Subscribe(firstOfEmpty.observer());
  EXPECT_EQ(firstOfEmpty.errors.size(), 1u);
  int subscribed = 0;
  // The producer sends 1 and never completes, so the completions seen below come from Take and
  // First. The count shows how often it really ran.
  auto counted = rx::Create<int>([&](rx::Sink<int> s) {
    ++subscribed;
    s.OnNext(1);
  });
  // Take(0) completes without subscribing to its source, which is why subscribed ends at 2, from d
  // and e, and not at 3.
  Subscription b = counted.Take(0).Subscribe(takeNone.observer());
  EXPECT_EQ(takeNone.completions, 1);
  EXPECT_TRUE(takeNone.values.empty());
  // Cold: each subscription runs the producer again.
  Subscription c = rx::Return(7).Subscribe(fromValue.observer());
  Subscription d = counted.First().Subscribe(fromValue.observer());
  Subscription e = counted.First().Subscribe(fromValue.observer());
  EXPECT_EQ(subscribed, 2);
  EXPECT_EQ(fromValue.values, (std::vector<int>{7, 1, 1}));
  EXPECT_EQ(fromValue.completions, 3);
}

TEST(RxStream, DisposeInsideOnNext) {
  Subject<int> source;
  std::vector<int> seen;
  // Declared before Subscribe so that the callback can reach it by reference. This works because a
  // Subject sends nothing during Subscribe: s is already assigned when the first value arrives.
  Subscription s;
  s = source.AsStream().Subscribe([&](const int& v) {
    seen.push_back(v);
    s.Dispose();
  });
  source.OnNext(1);
  source.OnNext(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_FALSE(source.HasObservers());
}

TEST(RxStream, FromCallbackWrapsAnOperation) {
  std::vector<std::function<void(const std::string&)>> pending;
  std::vector<std::function<void(const Error&)>> failures;
  auto request = rx::FromCallback<std::string>(
      [&](std::function<void(const std::string&)> ok, std::function<void(const Error&)> fail) {
        pending.push_back(std::move(ok));
        failures.push_back(std::move(fail));
      });
  Recorder<std::string> first, second;
  Subscription a = request.Subscribe(first.observer());
  Subscription b = request.Subscribe(second.observer());
  // The operation runs once per subscription, so each has its own pair of callbacks. An ASSERT,
  // since the indexing below needs both entries.
  ASSERT_EQ(pending.size(), 2u);
  pending[0]("body");
  EXPECT_EQ(first.values, (std::vector<std::string>{"body"}));
  EXPECT_EQ(first.completions, 1);
  b.Dispose();
  pending[1]("late");       // the subscriber is gone: ignored
  failures[0](Error{"x"});  // after the end: ignored
  EXPECT_TRUE(second.values.empty());
  EXPECT_TRUE(first.errors.empty());
}

TEST(RxTimer, FiresInTheFrameItsTimeIsReached) {
  struct Case {
    const char* what;
    double seconds, frame, timeScale;
    TimeBase base;
    int expectedStep;  // 1-based; 0 for not within 20 steps
  };
  // The step is the time divided by the scaled frame: at half speed a 0.05 frame adds 0.025, so
  // 0.1 is reached in step 4. Paused scaled time never gets there, while real time ignores the
  // scale and needs 2 steps.
  const Case cases[] = {
      {"sixtieths", 0.1, 1.0 / 60, 1, TimeBase::Scaled, 6},
      {"half speed", 0.1, 0.05, 0.5, TimeBase::Scaled, 4},
      {"paused, scaled", 0.1, 0.05, 0, TimeBase::Scaled, 0},
      {"paused, real", 0.1, 0.05, 0, TimeBase::Real, 2},
      {"zero", 0, 0.05, 1, TimeBase::Scaled, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    world.clock().SetTimeScale(c.timeScale);
    Recorder<Unit> r;
    // The callback reads step by reference, so it lives outside the loop. Both start at 0, so a
    // zero timer that fired during Subscribe would record 0 and fail its expected 1.
    int firedAt = 0, step = 0;
    Subscription s = rx::Timer(c.seconds, c.base).Subscribe(
        {.onNext = [&](const Unit&) { firedAt = step; }, .onCompleted = [&] { ++r.completions; }});
    for (step = 1; step <= 20; ++step) world.Step(c.frame);
    EXPECT_EQ(firedAt, c.expectedStep);
    EXPECT_EQ(r.completions, c.expectedStep ? 1 : 0);
  }
}

TEST(RxTimer, NextFrameAndTimerFrameCountFramesFromTheirSubscription) {
  World world;
  std::vector<std::string> log;
  auto stamp = [&](std::string what) { log.push_back(what + "@" + std::to_string(FrameOf(world))); };
  CompositeSubscription subs;
  // Between Steps: the next Step is the first frame.
  stamp("between");
  rx::NextFrame().Subscribe([&](const Unit&) { stamp("next"); }).AddTo(subs);
  // Counts the coming Step as its first frame: frames 0, 1 and 2, so it fires in frame 2.
  rx::TimerFrame(3).Subscribe([&](const Unit&) { stamp("third"); }).AddTo(subs);
  world.Step(0.1);  // frame 0
  // From inside a frame: a component's Start and Update.
  GameObject& obj = world.CreateObject("probe");
  auto& probe = obj.AddComponent<Probe>();
  probe.onStart = [&](Probe&) {
    stamp("start");
    rx::NextFrame().Subscribe([&](const Unit&) { stamp("after start"); }).AddTo(subs);
  };
  probe.onUpdate = [&](Probe& p) {
    stamp("update");
    rx::NextFrame().Subscribe([&](const Unit&) { stamp("after update"); }).AddTo(subs);
    // Clearing the hook keeps later frames from stamping and scheduling again.
    p.onUpdate = nullptr;
  };
  world.Step(0.1);  // frame 1
  world.Step(0.1);  // frame 2
  // One frame more than needed, to show that nothing fires twice.
  world.Step(0.1);  // frame 3
  // Due in the same frame: in scheduling order.
  EXPECT_EQ(log, (std::vector<std::string>{"between@0", "next@0", "start@1", "update@1", "third@2",
                                           "after start@2", "after update@2"}));
}

TEST(RxTimer, IntervalTicksWithoutDrift) {
  World world;
  std::vector<int64_t> ticks;
  Subscription s;
  s = rx::Interval(0.25).Subscribe([&](const int64_t& n) {
    ticks.push_back(n);
    if (n == 2) s.Dispose();
  });
  // Ticks fall due at 0.25, 0.5 and 0.75; the third disposes its own subscription, so the
  // remaining time adds none.
  world.Advance(2.0, 0.1);
  EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2}));
  // A period shorter than the frame: every due tick runs.
  ticks.clear();
  Subscription fast = rx::Interval(0.04).Subscribe([&](const int64_t& n) { ticks.push_back(n); });
  // Ticks are due at 0.04 and 0.08 after subscribing, so 2 in this step; 0.12, 0.16 and 0.20
  // follow in the next, making 5. Counting each period from the frame that ran the last tick would
  // lose some.
  world.Step(0.1);
  EXPECT_EQ(ticks.size(), 2u);
  world.Step(0.1);
  EXPECT_EQ(ticks.size(), 5u);
  fast.Dispose();
  EXPECT_EQ(rx::Scheduler::Of(world).pendingCount(), 0u);
}

TEST(RxTimer, DelayShiftsValuesAndTheEnd) {
  World world;
  Subject<int> source;
  std::vector<std::string> log;
  auto at = [&](std::string what) { log.push_back(what + "@" + std::to_string(FrameOf(world))); };
  Subscription s = source.AsStream().Delay(0.2).Subscribe([&](const int& v) { at(std::to_string(v)); },
                                                           [&](const Error& e) { at(e.message); },
                                                           [&] { at("end"); });
  source.OnNext(1);  // t = 0: due at 0.2, the second Step (frame 1)
  world.Step(0.1);
  source.OnNext(2);  // t = 0.1: due at 0.3 (frame 2)
  // Completion is delayed like a value and keeps its place behind 2, so both arrive in frame 2.
  source.OnCompleted();
  world.Advance(0.5, 0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"1@1", "2@2", "end@2"}));

  // An error goes on at once and drops what waits.
  log.clear();
  Subject<int> failing;
  Subscription f = failing.AsStream().Delay(0.2).Subscribe([&](const int& v) { at(std::to_string(v)); },
                                                            [&](const Error& e) { at(e.message); });
  failing.OnNext(3);
  failing.OnError(Error{"lost"});
  world.Advance(0.5, 0.1);
  // Six Steps have run by now, one alone and five in Advance, so the error sent between Steps is
  // stamped 6. Value 3 never shows up.
  EXPECT_EQ(log, (std::vector<std::string>{"lost@6"}));
  EXPECT_EQ(rx::Scheduler::Of(world).pendingCount(), 0u);
}

TEST(RxRetry, ResubscribesUpToItsCount) {
  struct Case {
    int attempts;
    int failFirst;  // attempts that fail before one succeeds
    int expectedSubscriptions;
    bool expectError;
  };
  // The count is of attempts in total, the first included: 3 allows three subscriptions, and 0
  // still makes one. With {3, 1}, the first fails and the second succeeds, so the third is not
  // used.
  const Case cases[] = {{3, 99, 3, true}, {3, 1, 2, false}, {0, 99, 1, true}, {1, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attempts << " attempts, " << c.failFirst << " failures");
    int subscriptions = 0;
    auto source = rx::Create<int>([&](rx::Sink<int> s) {
      if (++subscriptions <= c.failFirst) {
        s.OnError(Error{"fail " + std::to_string(subscriptions)});
        return;
      }
      // Sends the attempt's number, so the recorded value tells which attempt got through.
      s.OnNext(subscriptions);
      s.OnCompleted();
    });
    Recorder<int> r;
    Subscription sub = source.Retry(c.attempts).Subscribe(r.observer());
    EXPECT_EQ(subscriptions, c.expectedSubscriptions);
    if (c.expectError) {
      EXPECT_EQ(r.errors, (std::vector<std::string>{"fail " + std::to_string(c.expectedSubscriptions)}));
      EXPECT_EQ(r.completions, 0);
    } else {
      EXPECT_EQ(r.values, (std::vector<int>{c.expectedSubscriptions}));
      EXPECT_EQ(r.completions, 1);
    }
  }
}

TEST(RxRetry, WaitsBetweenAttemptsAndStopsAfterItsCount) {
  World world;
  std::vector<double> attemptTimes;
  int handled = 0;
  // A request that fails one second after it starts.
  auto request = rx::Create<int>([&](rx::Sink<int> s) -> Subscription {
    attemptTimes.push_back(world.clock().time());
    return rx::Scheduler::Current()->After(1.0, TimeBase::Scaled, [s] { s.OnError(Error{"offline", 503}); });
  });
  Recorder<int> r;
  int errorCode = 0;
  // The handler runs for each failure, the last included, hence 5 calls; the subscriber sees only
  // the final error. The code is read here because Recorder keeps just the message.
  Subscription sub = request.Retry(5, 5.0, [&](const Error&) { ++handled; })
                         .Subscribe({.onError = [&](const Error& e) {
                           r.errors.push_back(e.message);
                           errorCode = e.code;
                         }});
  world.Advance(60, 0.5);
  ASSERT_EQ(attemptTimes.size(), 5u);
  // Each round takes 1 second to fail and 5 to wait, so attempts start at 0, 6, 12, 18 and 24. The
  // last fails at 25, and the rest of the 60 seconds shows that no sixth follows.
  for (size_t i = 0; i < attemptTimes.size(); ++i) EXPECT_NEAR(attemptTimes[i], 6.0 * static_cast<double>(i), 1e-6);
  EXPECT_EQ(handled, 5);
  EXPECT_EQ(r.errors, (std::vector<std::string>{"offline"}));
  EXPECT_EQ(errorCode, 503);
  EXPECT_EQ(rx::Scheduler::Of(world).pendingCount(), 0u);
}

TEST(RxRetry, DisposedDuringTheWaitTriesNoMore) {
  World world;
  int subscriptions = 0;
  auto failing = rx::Create<int>([&](rx::Sink<int> s) {
    ++subscriptions;
    s.OnError(Error{"fail"});
  });
  Subscription sub = failing.Retry(5, 1.0).Subscribe({.onError = [](const Error&) {}});
  // Attempts run at 0 and 1.0; 1.5 lies in the wait before a third at 2.0, so Dispose has a
  // scheduled retry to cancel.
  world.Advance(1.5, 0.1);
  EXPECT_EQ(subscriptions, 2);
  sub.Dispose();
  world.Advance(10, 0.1);
  EXPECT_EQ(subscriptions, 2);
  EXPECT_EQ(rx::Scheduler::Of(world).pendingCount(), 0u);
}

TEST(RxTimer, WithoutAWorldFailsAndAfterItsWorldIsHarmless) {
  // The first half depends on no World being alive, so one left over from another test has to stop
  // this one.
  ASSERT_EQ(World::Current(), nullptr);
  Recorder<Unit> r;
  Subscription none = rx::Timer(1).Subscribe(r.observer());
  EXPECT_EQ(r.errors.size(), 1u);

  Subscription pending;
  bool fired = false;
  {
    World world;
    // The World ends at 0.5, before the timer is due, while the subscription declared outside the
    // block lives on. Disposing it afterwards must work without its scheduler.
    pending = rx::Timer(1).Delay(1).Subscribe([&](const Unit&) { fired = true; });
    world.Advance(0.5, 0.1);
  }
  pending.Dispose();
  EXPECT_FALSE(fired);
}

TEST(RxStream, ObservableAsStreamComposes) {
  Observable<int> count;
  std::vector<bool> shown;
  Subscription s = count.AsStream().Select([](int c) { return c > 0; }).Subscribe([&](const bool& b) { shown.push_back(b); });
  count = 1;
  count = 2;
  count = 0;
  // Subscribing sends the current value first, 0, hence the leading false. Select keeps repeats: 1
  // and 2 both map to true and both are sent, so three assignments give four entries.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false}));
}
