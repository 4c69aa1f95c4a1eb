/*
 * Steps a World by fixed amounts and checks tween values, callback order and callback times
 * against figures worked out by hand. A tween or sequence is created through Tweens, configured by
 * chained calls, and then moved on by each Step until it completes, is killed or loses its target.
 * Handles stay usable for queries after the end. Many tests compare end values exactly, since a
 * finished tween must land on its target and not merely near it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Keeps expected log output off stderr for the scope of a test and turns it on again when the
// scope ends, early exits included.
struct Quiet {
  Quiet() { Log::SetStderr(false); }
  ~Quiet() { Log::SetStderr(true); }
};

// Runs n frames of equal length. With the default step 15 frames are 0.25 s and 60 are one second,
// which the checks below count on.
void Frames(World& w, int n, double dt = 1.0 / 60) {
  for (int i = 0; i < n; ++i) w.Step(dt);
}

// Creates a tween from its first Update and notes the game time of creation and of completion.
struct TweenOnFirstUpdate : Component {
  // Negative means not yet happened. The test on made keeps later Updates from creating a second
  // tween.
  double made = -1, done = -1;
  void Update() override {
    if (made >= 0) return;
    made = Time::timeAsDouble();
    Tweens::LocalMoveX(transform(), 5, 0.5f).OnComplete([this] { done = Time::timeAsDouble(); });
  }
};

}  // namespace

TEST(Tween, EndValueIsExactAndOnCompleteRunsInTheFrameItEnds) {
  struct Case {
    Ease ease;
    double frame;
  };
  const Case cases[] = {{Ease::InOutCubic, 1.0 / 60}, {Ease::OutBack, 0.1}, {Ease::InOutElastic, 1.0 / 30},
                        {Ease::Linear, 0.05},          {Ease::InBounce, 0.02}, {Ease::OutQuad, 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    World w;
    auto& go = w.CreateObject("B");
    go.transform().SetLocalPosition({-3.3f, 1.1f, 0.7f});
    const Vec3 to{0.3f, -1.7f, -0.61f};  // start + (end - start) would miss each of these in float
    int frame = 0, completedAt = -1, completions = 0;
    // The callback captures the loop counter declared above by reference, so it records the very
    // step in which the tween ended.
    Tweens::LocalMove(go.transform(), to, 1.2f).SetEase(c.ease).OnComplete([&] {
      completedAt = frame;
      ++completions;
      EXPECT_EQ(go.transform().localPosition(), to);  // set before the callback
    });
    // Rounded, because the quotient may come out slightly below the whole number: 1.2 s gives 72
    // frames of 1/60 s, 12 of 0.1 s or 4 of 0.3 s.
    const int frames = static_cast<int>(std::lround(1.2 / c.frame));
    // Three frames more than needed, to show that completion happens once and the value stays put.
    // One frame before the end the target must not be reached yet.
    for (frame = 1; frame <= frames + 3; ++frame) {
      w.Step(c.frame);
      if (frame == frames - 1) {
        EXPECT_NE(go.transform().localPosition(), to);
      }
    }
    EXPECT_EQ(completedAt, frames);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(go.transform().localPosition(), to);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  }
}

TEST(Tween, TimeCountsFromTheFrameItWasCreatedIn) {
  World w;
  auto& go = w.CreateObject("A");
  auto& c = go.AddComponent<TweenOnFirstUpdate>();
  // 40 frames leave room for the 30 that half a second takes. If the frame of creation counted as
  // elapsed time, the tween would end after 29, about 0.483 s.
  Frames(w, 40);
  ASSERT_GE(c.done, 0);
  EXPECT_NEAR(c.done - c.made, 0.5, 1e-9);  // neither a frame early nor a frame late
  EXPECT_EQ(go.transform().localPosition().x, 5.0f);
}

TEST(Tween, DelayWaitsAndReadsTheStartValueAfterIt) {
  World w;
  auto& go = w.CreateObject("A");
  bool started = false;
  // A delayed tween counts as playing, but OnStart waits until the 0.5 s, or 30 frames, are over.
  auto t = Tweens::LocalMoveX(go.transform(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    started = true;
  });
  Frames(w, 15);  // 0.25 s
  EXPECT_FALSE(started);
  EXPECT_TRUE(t.IsPlaying());
  go.transform().SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  Frames(w, 15);
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 4);
  Frames(w, 30);  // half way
  // Half way from the new start 4 to 10 is 7; a start value read at creation would have given 5.
  EXPECT_NEAR(go.transform().localPosition().x, 7, 1e-4);
  Frames(w, 30);
  EXPECT_EQ(go.transform().localPosition().x, 10);
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, RelativeAddsToTheStartValue) {
  World w;
  auto& go = w.CreateObject("A");
  go.transform().SetLocalPosition({1, 2, 3});
  go.transform().SetLocalEulerAngles({0, 0, 100});
  // The given value is an offset here: (1, 2, 3) + (2, -1, 0) = (3, 1, 3).
  Tweens::LocalMove(go.transform(), {2, -1, 0}, 0.5f).SetRelative();
  Tweens::LocalRotateZ(go.transform(), -2200, 2).SetRelative().SetEase(Ease::Linear);
  Frames(w, 30);
  EXPECT_EQ(go.transform().localPosition(), Vec3(3, 1, 3));
  Frames(w, 30);  // 1 s: half of -2200 degrees, well past several full turns
  // 100 - 1100 = -1000, which is the same angle as 80. At the end 100 - 2200 = -2100 is the same
  // as 60. The turns are really run through, not cut down to the shortest way.
  EXPECT_NEAR(go.transform().localEulerAngles().z, NormalizeAngle(100 - 1100), 1e-2);
  Frames(w, 60);
  EXPECT_NEAR(go.transform().localEulerAngles().z, NormalizeAngle(100 - 2200), 1e-3);
}

TEST(Tween, RotateModeDecidesBetweenShortestWayAndFullTurns) {
  World w;
  auto& full = w.CreateObject("Full");
  auto& fast = w.CreateObject("Fast");
  auto& wrap = w.CreateObject("Wrap");
  wrap.transform().SetLocalEulerAngles({0, 0, 350});
  Tweens::LocalRotateZ(full.transform(), -360, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Tweens::LocalRotateZ(fast.transform(), -360, 1).SetEase(Ease::Linear);
  // From 350 to 10 the short way is +20 degrees, so a quarter of the time gives 355 and half of it
  // 360, reported as 0.
  Tweens::LocalRotateZ(wrap.transform(), 10, 1).SetEase(Ease::Linear);
  Frames(w, 15);
  EXPECT_NEAR(full.transform().localEulerAngles().z, 270, 1e-3);  // clockwise, a quarter of the turn
  EXPECT_NEAR(fast.transform().localEulerAngles().z, 0, 1e-3);    // -360 is where it already is
  EXPECT_NEAR(wrap.transform().localEulerAngles().z, 355, 1e-3);  // through 0, not back through 180
  Frames(w, 15);
  EXPECT_NEAR(full.transform().localEulerAngles().z, 180, 1e-3);
  EXPECT_NEAR(wrap.transform().localEulerAngles().z, 0, 1e-3);
  Frames(w, 30);
  EXPECT_NEAR(full.transform().localEulerAngles().z, 0, 1e-3);
  EXPECT_NEAR(wrap.transform().localEulerAngles().z, 10, 1e-3);

  // World angle under a turned parent.
  auto& parent = w.CreateObject("P");
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  auto& child = w.CreateObject("C", &parent);
  // The target is a world angle. Under a parent turned by 90 the child needs a local angle of -90,
  // read back as 270.
  Tweens::RotateZ(child.transform(), 0, 0.5f);
  Frames(w, 30);
  EXPECT_NEAR(child.transform().eulerAngles().z, 0, 1e-3);
  EXPECT_NEAR(child.transform().localEulerAngles().z, 270, 1e-3);
}

TEST(Tween, EndlessYoyoStaysWithinItsBoundsAndTurnsAtEachEnd) {
  World w;
  auto& go = w.CreateObject("Pulse");
  go.transform().SetLocalScale({1.2f, 1.2f, 1});
  auto t = Tweens::LocalScale(go.transform(), {1.3f, 1.3f, 1}, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  // Both begin outside the range of the pulse, so the first frame replaces them.
  float lo = 10, hi = -10;
  for (int i = 1; i <= 600; ++i) {  // 10 s
    w.Step(1.0 / 60);
    float x = go.transform().localScale().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    // One pass takes 30 frames, so a full cycle there and back takes 60. An overshoot at a turn
    // would show in lo or hi below.
    if (i % 60 == 30) {
      EXPECT_EQ(x, 1.3f) << i;  // each odd half second: at the far end, exactly
    } else if (i % 60 == 0) {
      EXPECT_EQ(x, 1.2f) << i;  // each whole second: back at the start
    }
    EXPECT_EQ(go.transform().localScale().z, 1.0f);
  }
  EXPECT_GE(lo, 1.2f);
  EXPECT_LE(hi, 1.3f);
  EXPECT_TRUE(t.IsActive());

  // A mirrored loop runs the curve backwards: a quarter into the way back equals three quarters out.
  auto& a = w.CreateObject("A");
  Tweens::LocalMoveX(a.transform(), 1, 1).SetEase(Ease::InCubic).SetLoops(2, LoopType::Yoyo);
  // 75 frames are 1.25 s, a quarter into the second pass. Running the curve backwards gives 0.75
  // cubed, about 0.42; easing the way back afresh would give 1 - 0.25 cubed, about 0.98.
  Frames(w, 75);
  EXPECT_NEAR(a.transform().localPosition().x, ApplyEase(Ease::InCubic, 0.75f), 1e-5);
  Frames(w, 45);
  EXPECT_EQ(a.transform().localPosition().x, 0.0f);
  EXPECT_FALSE(Tweens::IsTweening(a));
}

TEST(Tween, LoopsRestartYoyoAndIncrementalEndWhereTheyShould) {
  World w;
  auto& r = w.CreateObject("Restart");
  auto& y = w.CreateObject("Yoyo");
  auto& inc = w.CreateObject("Inc");
  int rDone = 0, yDone = 0;
  // Three loops of 0.1 s end at 0.3 s on the target, while the four of the yoyo below need 0.4 s.
  // The incremental one adds its span of 1.5 per loop and ends at 4.5.
  Tweens::LocalMoveX(r.transform(), 2, 0.1f).SetLoops(3).SetEase(Ease::Linear).OnComplete([&] { ++rDone; });
  Tweens::LocalRotateZ(y.transform(), 60, 0.1f).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++yDone; });
  Tweens::LocalMoveY(inc.transform(), 1.5f, 0.1f).SetLoops(3, LoopType::Incremental);
  Frames(w, 3, 0.05);  // 0.15: the second loop of each, half way
  EXPECT_NEAR(r.transform().localPosition().x, 1, 1e-5);
  EXPECT_NEAR(inc.transform().localPosition().y, 1.5f + 1.5f * ApplyEase(kDefaultEase, 0.5f), 1e-5);
  Frames(w, 3, 0.05);
  EXPECT_EQ(rDone, 1);
  EXPECT_EQ(r.transform().localPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(inc.transform().localPosition().y, 4.5f);
  EXPECT_EQ(yDone, 0);
  Frames(w, 2, 0.05);
  // The yoyo reports completion once for the whole tween, not once per loop.
  EXPECT_EQ(yDone, 1);
  EXPECT_EQ(y.transform().localEulerAngles().z, 0.0f);  // an even number of yoyo loops ends at the start
}

TEST(Tween, SequenceAppendsStepsEachWithItsOwnEase) {
  World w;
  auto& go = w.CreateObject("Popup");
  go.transform().SetLocalScale({0, 0, 0});
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  // The steps last 0.05, 0.1, 0.15 and 0.2 s and so end at 0.05, 0.15, 0.3 and 0.5 s. Each reads
  // its start value when its turn comes: the second one starts from 1.3, not from the 0 the object
  // had when the sequence was put together.
  seq.Append(Tweens::LocalScale(go.transform(), {1.3f, 1.3f, 1}, 0.05f).SetEase(Ease::InOutQuad))
      .Append(Tweens::LocalScale(go.transform(), {1.2f, 1.0f, 1}, 0.1f).SetEase(Ease::InOutQuad))
      .Append(Tweens::LocalScale(go.transform(), {1.0f, 1.1f, 1}, 0.15f).SetEase(Ease::Linear))
      .Append(Tweens::LocalScale(go.transform(), {1, 1, 1}, 0.2f)
                  .SetEase(Ease::InOutQuad)
                  .OnComplete([&] { log.push_back("last step"); }))
      .OnComplete([&] { log.push_back("sequence"); });
  w.Step(0.05);
  EXPECT_EQ(go.transform().localScale(), Vec3(1.3f, 1.3f, 1));
  w.Step(0.05);  // half of step 2 with in-out quad: exactly the middle
  // The middle between the first two targets: (1.3 + 1.2) / 2 = 1.25 and (1.3 + 1.0) / 2 = 1.15.
  EXPECT_NEAR(go.transform().localScale().x, 1.25f, 1e-6);
  EXPECT_NEAR(go.transform().localScale().y, 1.15f, 1e-6);
  w.Step(0.05);
  EXPECT_EQ(go.transform().localScale(), Vec3(1.2f, 1.0f, 1));
  w.Step(0.05);  // a third of the linear step 3
  EXPECT_NEAR(go.transform().localScale().x, 1.2f - 0.2f / 3, 1e-5);
  EXPECT_NEAR(go.transform().localScale().y, 1.0f + 0.1f / 3, 1e-5);
  w.Step(0.1);
  EXPECT_EQ(go.transform().localScale(), Vec3(1.0f, 1.1f, 1));
  EXPECT_TRUE(log.empty());
  w.Step(0.1);
  EXPECT_TRUE(log.empty());
  w.Step(0.1);  // 0.5 s in all
  // The step's own callback comes before that of the sequence, both in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"last step", "sequence"}));
  EXPECT_EQ(go.transform().localScale(), Vec3(1, 1, 1));
  EXPECT_FALSE(seq.IsActive());
}

TEST(Tween, SequenceInsertRunsStepsInParallelWithStartAndEndCallbacks) {
  World w;
  auto& menu = w.CreateObject("Menu");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(&w.CreateObject("Child" + std::to_string(i), &menu));
  std::vector<std::pair<std::string, long>> log;
  auto at = [&] { return std::lround(Time::timeAsDouble() * 100); };  // hundredths of a second
  auto seq = Tweens::NewSequence();
  // Steps start at 0, 0.1, 0.2 and 0.3 s and overlap, as each lasts 0.4 s. The index is captured
  // by value because OnStart runs long after the loop has ended.
  for (int i = 0; i < 4; ++i)
    seq.Insert(0.1f * i, Tweens::LocalMove(kids[i]->transform(), {0, 1.0f + i, 0}, 0.4f)
                             .SetEase(Ease::InOutBack)
                             .OnStart([&, i] { log.emplace_back("start" + std::to_string(i), at()); }));
  seq.Insert(0.4f, Tweens::LocalRotateZ(menu.transform(), 0, 0.4f).OnComplete([&] { log.emplace_back("bg", at()); }));
  seq.InsertCallback(0.25f, [&] { log.emplace_back("cb", at()); });
  // Appending goes after the latest end so far. The rotation ends at 0.4 + 0.4 = 0.8 s, so the
  // interval puts the last callback at 1.0 s.
  seq.AppendInterval(0.2f).AppendCallback([&] { log.emplace_back("tail", at()); });
  menu.transform().SetLocalEulerAngles({0, 0, 130});
  Frames(w, 100, 0.01);  // 1 s
  // The first start is noted at 1 and not 0, since a sequence first runs in the frame after it was
  // built, when the clock shows 0.01 s.
  const std::vector<std::pair<std::string, long>> want = {
      {"start0", 1}, {"start1", 10}, {"start2", 20}, {"cb", 25}, {"start3", 30}, {"bg", 80}, {"tail", 100}};
  EXPECT_EQ(log, want);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kids[i]->transform().localPosition(), Vec3(0, 1.0f + i, 0));
  EXPECT_EQ(menu.transform().localEulerAngles().z, 0.0f);

  // Join starts with the step added last.
  auto& a = w.CreateObject("A");
  auto& b = w.CreateObject("B");
  auto s2 = Tweens::NewSequence();
  s2.AppendInterval(0.5f)
      .Append(Tweens::LocalMoveX(a.transform(), 1, 0.5f))
      .Join(Tweens::LocalMoveX(b.transform(), 1, 0.25f).SetEase(Ease::Linear));
  // At 0.42 s the leading interval of 0.5 s still holds both steps back.
  Frames(w, 42, 0.01);
  EXPECT_EQ(a.transform().localPosition().x, 0.0f);
  EXPECT_EQ(b.transform().localPosition().x, 0.0f);
  Frames(w, 20, 0.01);
  EXPECT_GT(a.transform().localPosition().x, 0.0f);
  // At 0.62 s the joined step has run 0.12 of its 0.25 s: 0.12 / 0.25 = 0.48.
  EXPECT_NEAR(b.transform().localPosition().x, 0.48f, 1e-4);
  Frames(w, 50, 0.01);
  EXPECT_EQ(a.transform().localPosition().x, 1.0f);
  EXPECT_FALSE(s2.IsActive());
}

TEST(Tween, SequenceLoopsRewindOrMirrorTheirSteps) {
  World w;
  auto& go = w.CreateObject("A");
  int ticks = 0, stepDone = 0;
  auto seq = Tweens::NewSequence()
                 .Append(Tweens::LocalMoveX(go.transform(), 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++stepDone; }))
                 .Append(Tweens::LocalMoveX(go.transform(), 3, 0.5f).SetEase(Ease::Linear))
                 .Join(Tweens::LocalScale(go.transform(), {2, 2, 2}, 0.5f))
                 .AppendCallback([&] { ++ticks; })
                 .SetLoops(3);
  Frames(w, 5, 0.1);
  EXPECT_NEAR(go.transform().localPosition().x, 1, 1e-5);
  Frames(w, 4, 0.1);
  EXPECT_GT(go.transform().localScale().x, 1.9f);
  Frames(w, 1, 0.1);  // 1 s: the second pass begins with every step back at its start
  EXPECT_EQ(go.transform().localPosition().x, 0.0f);
  EXPECT_EQ(go.transform().localScale(), Vec3(1, 1, 1));
  Frames(w, 1, 0.1);
  // One frame into the second pass: 0.1 of 0.5 s on the way from 0 to 1. The first step starts
  // again from 0, not from the 3 where the last pass ended.
  EXPECT_NEAR(go.transform().localPosition().x, 0.2f, 1e-5);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(stepDone, 1);
  Frames(w, 19, 0.1);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(stepDone, 3);
  // The last pass has no successor, so nothing is rewound and x stays at 3.
  EXPECT_EQ(go.transform().localPosition().x, 3.0f);
  EXPECT_FALSE(seq.IsActive());

  // An endless yoyo sequence goes there and back, firing its callback only on the way there.
  auto& p = w.CreateObject("P");
  int forward = 0;
  auto pulse = Tweens::NewSequence()
                   .Append(Tweens::LocalMoveY(p.transform(), 2, 0.5f).SetEase(Ease::InOutSine))
                   .AppendCallback([&] { ++forward; })
                   .SetLoops(-1, LoopType::Yoyo);
  Frames(w, 5, 0.1);
  EXPECT_EQ(p.transform().localPosition().y, 2.0f);
  Frames(w, 5, 0.1);
  EXPECT_EQ(p.transform().localPosition().y, 0.0f);
  Frames(w, 20, 0.1);
  // 30 frames of 0.1 s are six passes of 0.5 s, three of them forward.
  EXPECT_EQ(forward, 3);
  EXPECT_TRUE(pulse.IsActive());
  pulse.Kill();
  EXPECT_FALSE(pulse.IsActive());
}

TEST(Tween, NestedSequencesAndIncrementalPasses) {
  World w;
  auto& a = w.CreateObject("A");
  auto& b = w.CreateObject("B");
  double bStarted = -1;
  // One pass goes +1 and then -1 in 0.2 s; two loops make it 0.4 s, and the outer sequence holds
  // its second step back until then.
  auto inner = Tweens::NewSequence()
                   .Append(Tweens::LocalMoveX(a.transform(), 1, 0.1f).SetRelative().SetEase(Ease::Linear))
                   .Append(Tweens::LocalMoveX(a.transform(), -1, 0.1f).SetRelative().SetEase(Ease::Linear))
                   .SetLoops(2);
  auto outer = Tweens::NewSequence().Append(inner).Append(
      Tweens::LocalMoveY(b.transform(), 1, 0.2f).OnStart([&] { bStarted = Time::timeAsDouble(); }));
  Frames(w, 30, 0.01);
  // At 0.3 s the second pass has finished its +1 and not begun its -1.
  EXPECT_NEAR(a.transform().localPosition().x, 1, 1e-5);  // the inner sequence's second pass, half way
  EXPECT_LT(bStarted, 0);
  Frames(w, 10, 0.01);
  EXPECT_NEAR(bStarted, 0.4, 1e-9);
  EXPECT_NEAR(a.transform().localPosition().x, 0, 1e-5);
  Frames(w, 20, 0.01);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_EQ(b.transform().localPosition().y, 1.0f);

  // Incremental passes of a sequence go on from where the last one left the values.
  auto& c = w.CreateObject("C");
  Tweens::NewSequence()
      .Append(Tweens::LocalMoveX(c.transform(), 1, 0.1f).SetRelative())
      .AppendInterval(0.1f)
      .SetLoops(3, LoopType::Incremental);
  // At 0.15 s the first pass is in its interval with x at 1. Three passes of 0.2 s end at 0.6 s,
  // each having added 1.
  Frames(w, 15, 0.01);
  EXPECT_FLOAT_EQ(c.transform().localPosition().x, 1);
  Frames(w, 50, 0.01);
  EXPECT_FLOAT_EQ(c.transform().localPosition().x, 3);
}

TEST(Tween, KillByHandleIdAndTarget) {
  Quiet quiet;
  World w;
  auto& a = w.CreateObject("A");
  auto& b = w.CreateObject("B");
  std::vector<std::string> log;
  // The callbacks take the name by value, as the parameter is gone once this helper returns, and
  // the log by reference.
  auto mk = [&](GameObject& o, std::string name) {
    return Tweens::LocalMoveX(o.transform(), 10, 1).OnComplete([&log, name] { log.push_back(name + ":complete"); })
        .OnKill([&log, name] { log.push_back(name + ":kill"); });
  };
  auto t1 = mk(a, "t1").SetId(7);
  mk(a, "t2").SetId("fly");
  auto t3 = mk(b, "t3").SetId(7);
  mk(b, "t4");
  Frames(w, 6);
  // Returns how many tweens were ended. Without completion the value stays where it was and only
  // OnKill runs.
  EXPECT_EQ(Tweens::Kill(7), 2);  // t1 and t3, where they are
  EXPECT_EQ(log, (std::vector<std::string>{"t1:kill", "t3:kill"}));
  EXPECT_FALSE(t1.IsActive());
  EXPECT_FALSE(t3.IsActive());
  EXPECT_LT(b.transform().localPosition().x, 10);
  log.clear();
  EXPECT_EQ(Tweens::Kill("fly", true), 1);  // completed: end value, OnComplete, then OnKill
  EXPECT_EQ(log, (std::vector<std::string>{"t2:complete", "t2:kill"}));
  EXPECT_EQ(a.transform().localPosition().x, 10);
  log.clear();
  // Killing by object finds just t4, because t3 on the same object has already ended.
  EXPECT_EQ(Tweens::Kill(b), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"t4:kill"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // A dead handle is inert, even once its slot serves a new tween.
  auto fresh = Tweens::LocalMoveX(a.transform(), 0, 1).SetEase(Ease::Linear);
  // If the old handle still reached the new tween, this would change its curve or end it, and the
  // linear half-way value of 5 below would fail.
  t1.SetEase(Ease::InBack).Kill();
  t1.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  Frames(w, 30);
  EXPECT_NEAR(a.transform().localPosition().x, 5, 1e-4);
  fresh.Kill(true);
  EXPECT_EQ(a.transform().localPosition().x, 0);
  // An id that no tween carries ends nothing and returns 0.
  EXPECT_EQ(Tweens::Kill(12345), 0);
}

TEST(Tween, PauseStopsTheClockAndUnscaledIgnoresTheTimeScale) {
  World w;
  auto& a = w.CreateObject("A");
  auto& b = w.CreateObject("B");
  auto& c = w.CreateObject("C");
  auto paused = Tweens::LocalMoveX(a.transform(), 1, 1).SetEase(Ease::Linear);
  auto scaled = Tweens::LocalMoveX(b.transform(), 1, 1).SetEase(Ease::Linear);
  // SetUpdate(true) makes this one run on unscaled time, so it moves on while the time scale is 0.
  Tweens::LocalMoveX(c.transform(), 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  Frames(w, 15);
  paused.Pause();
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_TRUE(paused.IsActive());
  Time::SetTimeScale(0);
  Frames(w, 15);
  EXPECT_NEAR(a.transform().localPosition().x, 0.25f, 1e-4);
  EXPECT_NEAR(b.transform().localPosition().x, 0.25f, 1e-4);  // game time stood still
  EXPECT_NEAR(c.transform().localPosition().x, 0.5f, 1e-4);
  Time::SetTimeScale(1);
  paused.Play();
  // 0.25 s had been played before the pause, and 45 frames add the missing 0.75 s. The time of the
  // pause is not made up for.
  Frames(w, 45);
  EXPECT_EQ(a.transform().localPosition().x, 1.0f);
  EXPECT_FALSE(scaled.IsActive());
}

TEST(Tween, RunsOnInactiveObjectsAndEndsSilentlyWithADestroyedOne) {
  World w;
  auto& a = w.CreateObject("A");
  auto& b = w.CreateObject("B");
  int calls = 0;
  Tweens::LocalMoveX(a.transform(), 1, 0.5f).OnComplete([&] { ++calls; });
  // This tween would count both on completion and on a kill, so the final count of 1 proves that
  // neither callback runs when the target is destroyed.
  auto tb = Tweens::LocalMoveX(b.transform(), 1, 0.5f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  float fade = 1;
  // A tween made from a getter and a setter knows no object by itself. SetTarget ties it to b, so
  // it ends when b is destroyed.
  auto tf = Tweens::To([&] { return fade; }, [&](float v) { fade = v; }, 0.0f, 0.5f).SetTarget(b);
  auto seq = Tweens::NewSequence().Append(Tweens::LocalMoveY(b.transform(), 1, 0.2f)).Append(
      Tweens::LocalMoveY(a.transform(), 2, 0.2f));
  a.SetActive(false);
  Frames(w, 6);
  // Comes at 0.1 s, in the middle of the sequence's first step, which also moves b.
  w.Destroy(b);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FALSE(tf.IsActive());
  EXPECT_TRUE(seq.IsActive());  // its step on the dead object is skipped, the rest goes on
  Frames(w, 30);
  EXPECT_EQ(calls, 1);  // only the tween of the inactive object completed
  EXPECT_EQ(a.transform().localPosition().x, 1.0f);
  EXPECT_EQ(a.transform().localPosition().y, 2.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST(Tween, KeepsRunningOnADespawnedObject) {
  World w;
  auto& pool = Pools::Get("PoolManager");
  pool.RegisterTemplate("Moth", [](World& world) -> GameObject& { return world.CreateObject("Moth"); });
  GameObject* moth = pool.Spawn("Moth");
  ASSERT_NE(moth, nullptr);
  bool done = false;
  Tweens::Move(moth->transform(), {3, 4, -230}, 0.8f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  // The move takes 48 frames. Despawning after 12 only deactivates the object, and the remaining
  // 40 are enough to finish.
  Frames(w, 12);
  pool.Despawn(*moth);
  EXPECT_FALSE(moth->activeSelf());
  Frames(w, 40);
  EXPECT_TRUE(done);
  EXPECT_EQ(moth->transform().position(), Vec3(3, 4, -230));
}

TEST(Tween, CallbacksMayChainKillAndDestroy) {
  World w;
  auto& bee = w.CreateObject("Bee");
  double secondDone = -1;
  // A chain built in completion callbacks keeps its timing.
  Tweens::LocalScale(bee.transform(), {2, 2, 2}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
    Tweens::LocalScale(bee.transform(), {0, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
      secondDone = Time::timeAsDouble();
    });
  });
  // A sequence killed by its own first step's completion stops at once.
  auto& s = w.CreateObject("S");
  // Declared ahead of the chain because the callback captures the variable and uses the handle
  // that is assigned to it below.
  Sequence seq;
  int later = 0;
  seq = Tweens::NewSequence()
            .Append(Tweens::LocalMoveX(s.transform(), 1, 0.1f).OnComplete([&] { seq.Kill(); }))
            .AppendCallback([&] { ++later; })
            .Append(Tweens::LocalMoveX(s.transform(), 5, 0.1f));
  // A callback that kills everything and destroys an object in the middle of the frame's pass.
  auto& victim = w.CreateObject("Victim");
  // Kills its own tween from inside its update callback and then destroys the target. The first
  // frame past 0.25 s is the 16th, at about 0.267 s, while the second scale tween is still under
  // way.
  Tweens::LocalMoveX(victim.transform(), 1, 0.3f).OnUpdate([&] {
    if (Time::timeAsDouble() > 0.25) {
      Tweens::KillAll();
      w.Destroy(victim);
    }
  });
  Frames(w, 30);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(later, 0);
  EXPECT_EQ(s.transform().localPosition().x, 1.0f);
  EXPECT_LT(secondDone, 0);  // KillAll at 0.27 s also ended the second scale tween
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // Without the kill, the chain ends 0.4 s after it began.
  World w2;
  auto& bee2 = w2.CreateObject("Bee");
  Tweens::LocalScale(bee2.transform(), {2, 2, 2}, 0.2f).OnComplete([&] {
    Tweens::LocalScale(bee2.transform(), {0, 0, 0}, 0.2f).OnComplete([&] { secondDone = Time::timeAsDouble(); });
  });
  Frames(w2, 30);
  // The second tween starts counting at the moment the first one ends, so two lengths of 0.2 s add
  // up with no frame lost in between.
  EXPECT_NEAR(secondDone, 0.4, 1e-9);
  EXPECT_EQ(bee2.transform().localScale(), Vec3(0, 0, 0));
}

TEST(Tween, CompletingASequenceRunsItsRemainingStepsInOrder) {
  World w;
  auto& go = w.CreateObject("A");
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence()
                 .Append(Tweens::LocalMoveX(go.transform(), 1, 1).OnComplete([&] { log.push_back("x"); }))
                 .AppendCallback([&] { log.push_back("cb"); })
                 .Append(Tweens::LocalMoveY(go.transform(), 2, 1).OnStart([&] { log.push_back("y start"); }))
                 .OnComplete([&] { log.push_back("done"); })
                 .OnKill([&] { log.push_back("kill"); });
  Frames(w, 10);
  // Called about 0.17 s into the first step, with no Step afterwards. The rest therefore runs
  // inside this call: the callback in the middle, the start of a step not yet begun, then
  // completion and kill of the whole.
  seq.Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"x", "cb", "y start", "done", "kill"}));
  EXPECT_EQ(go.transform().localPosition(), Vec3(1, 2, 0));
}

TEST(Tween, GenericValuesAndColours) {
  World w;
  auto& sprite = w.CreateObject("Sprite");
  Color color{1, 0.5f, 0, 1};
  float gauge = -0.3f;
  Vec3 v{};
  Tweens::FadeTo(sprite, [&] { return color; }, [&](Color c) { color = c; }, 0, 0.5f);
  Tweens::To([&] { return gauge; }, [&](float x) { gauge = x; }, 1.93f, 0.3f).SetEase(Ease::Linear);
  Tweens::To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{1, 2, 3}, 0.2f);
  Frames(w, 15);
  // 15 frames are half of the fade, so alpha has gone from 1 down by the eased half.
  EXPECT_NEAR(color.a, 1 - ApplyEase(kDefaultEase, 0.5f), 1e-5);
  color.g = 0.25f;  // a fade leaves the other channels to others
  Frames(w, 15);
  // Green keeps the value written from outside, which shows that the fade sets alpha alone on the
  // colour it has just read. The two other tweens were shorter and have reached their exact
  // targets.
  EXPECT_EQ(color, (Color{1, 0.25f, 0, 0}));
  EXPECT_EQ(gauge, 1.93f);
  EXPECT_EQ(v, Vec3(1, 2, 3));
  Color text{1, 1, 1, 1};
  // Unlike the fade, this one drives all four channels.
  Tweens::ColorTo(sprite, [&] { return text; }, [&](Color c) { text = c; }, Color{0, 0, 1, 0.5f}, 0.1f);
  Frames(w, 6);
  EXPECT_EQ(text, (Color{0, 0, 1, 0.5f}));

  // A colour tween of a component ends, silently, once the component is removed.
  struct Renderer : Component {
    Color color{1, 1, 1, 1};
  };
  auto& r = sprite.AddComponent<Renderer>();
  int calls = 0;
  // The getter and setter hold a reference into the component, so the tween must not outlive it.
  // Passing the component as target is what ties the two together.
  auto fade = Tweens::FadeTo(r, [&r] { return r.color; }, [&r](Color c) { r.color = c; }, 0, 1)
                  .OnComplete([&] { ++calls; })
                  .OnKill([&] { ++calls; });
  Frames(w, 6);
  // The earlier tweens on this sprite have ended, so the answer comes from the fade: asking for an
  // object also covers tweens that target its components.
  EXPECT_TRUE(Tweens::IsTweening(sprite));
  sprite.RemoveComponent(r);
  EXPECT_FALSE(fade.IsActive());
  Frames(w, 60);  // the component's memory goes at the end of the frame: nothing may touch it
  EXPECT_EQ(calls, 0);
}

TEST(Tween, MisuseIsRefusedWithAWarning) {
  Quiet quiet;
  LogCapture capture;
  World w;
  auto& go = w.CreateObject("A");
  auto inner = Tweens::LocalMoveX(go.transform(), 1, 0.2f);
  // From here on the sequence drives the inner tween. A second Append, or a Kill through the inner
  // handle, is refused and leaves it running.
  auto seq = Tweens::NewSequence().Append(inner);
  seq.Append(inner);  // already inside
  inner.Kill();       // controlled by its sequence
  EXPECT_TRUE(inner.IsActive());
  auto seq2 = Tweens::NewSequence();
  seq2.Append(seq2);  // not itself
  Frames(w, 2);
  seq.Append(Tweens::LocalMoveY(go.transform(), 1, 0.2f));  // started: refused, the tween runs alone
  // 13 frames in all, where 0.2 s needs 12. Had the late step been accepted, the sequence would
  // still be active here.
  Frames(w, 11);
  EXPECT_FALSE(seq.IsActive());  // its length stayed 0.2 s
  EXPECT_FALSE(inner.IsActive());
  Frames(w, 9);
  EXPECT_EQ(go.transform().localPosition().y, 1.0f);
  // At least one line for each refusal: the repeated append, the kill of a contained tween, the
  // sequence put into itself and the append after the start.
  EXPECT_GE(capture.lines().size(), 4u);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}
