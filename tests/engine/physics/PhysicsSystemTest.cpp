#include "engine/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "PhysicsTestKit.h"

using namespace physics_test;
using Log_ = std::vector<std::string>;

namespace {
/// Notes the ball's height when the fixed-step hook of its order runs.
struct HeightProbe : System {
  GameObject* ball = nullptr;
  std::vector<float> seen;
  void OnFixedStep() override { seen.push_back(ball->transform().position().y); }
};
}  // namespace

TEST(PhysicsSystem, RunsInTheFixedStepAtOrder200) {
  World w;
  PhysicsSystem& p = PhysicsSystem::Of(w);
  EXPECT_EQ(&PhysicsSystem::Of(w), &p);
  EXPECT_EQ(w.GetSystem<PhysicsSystem>(), &p);
  GameObject& ball = Body(w, "Ball", {0, 0}, kDynamic);
  AddCircle(ball, 0.1f);
  auto& before = w.AddSystem<HeightProbe>(199);
  struct After : HeightProbe {};
  auto& after = w.AddSystem<After>(201);
  before.ball = after.ball = &ball;
  w.Step(0.01);  // no fixed step due yet
  EXPECT_EQ(ball.transform().position().y, 0);
  EXPECT_TRUE(before.seen.empty());
  w.Step(0.01);
  EXPECT_LT(ball.transform().position().y, 0);
  EXPECT_EQ(before.seen, std::vector<float>{0});
  EXPECT_EQ(after.seen, std::vector<float>{ball.transform().position().y});
  w.clock().SetTimeScale(0);  // paused: no steps
  float y = ball.transform().position().y;
  Steps(w, 10);
  EXPECT_EQ(ball.transform().position().y, y);
}

TEST(PhysicsSystem, EventsArriveAfterTheStepWhenBodiesMayBeChanged) {
  World w;
  Log_ log;
  GameObject& pot = Body(w, "Hole_2", {0, -1}, kFixed);
  pot.AddComponent<BoxCollider2D>(Vec2{2, 0.5f});
  GameObject& ball = Body(w, "Ball", {0, 0}, kDynamic);
  auto& ballCollider = AddCircle(ball, 0.2f);
  auto& ballLog = AddLog(ball, log);
  auto* rb = ball.GetComponent<Rigidbody2D>();
  bool checked = false;
  ballLog.react = [&](const std::string& event, GameObject&) {
    if (event != "CollisionEnter") return;
    checked = true;
    // The step is over: the pose is already written back...
    EXPECT_EQ(ball.transform().position().xy(), rb->position());
    // ...and Box2D takes changes: switch the body, reshape its collider, make a new body.
    rb->SetIsKinematic(true);
    ballCollider.SetIsTrigger(true);
    ballCollider.SetRadius(0.4f);
    GameObject& spawned = Body(w, "Spawned", {5, 5}, kDynamic);
    AddCircle(spawned, 0.1f);
    EXPECT_TRUE(spawned.GetComponent<Rigidbody2D>()->isSimulated());
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), spawned.GetComponent<Collider2D>());
  };
  Steps(w, 50);
  EXPECT_TRUE(checked);
  EXPECT_EQ(ballLog.outsideFixedStep, 0);
  EXPECT_EQ(log, (Log_{"Ball CollisionEnter Hole_2"}));  // now a kinematic trigger: it stays put
  Vec3 stopped = ball.transform().position();
  Steps(w, 10);
  EXPECT_EQ(ball.transform().position(), stopped);
}

TEST(PhysicsSystem, KinematicAndFixedPairsReportTriggers) {
  // A mover slides across a target by its transform; Box2D pairs neither of these.
  struct Case {
    const char* name;
    std::optional<RigidbodyType2D> mover, target;
    bool moverTrigger, targetTrigger, reported;
  };
  const Case cases[] = {
      {"kinematic trigger, kinematic trigger", kKinematic, kKinematic, true, true, true},
      {"kinematic trigger, kinematic solid", kKinematic, kKinematic, true, false, true},
      {"kinematic solid, kinematic trigger", kKinematic, kKinematic, false, true, true},
      {"kinematic solid, kinematic solid", kKinematic, kKinematic, false, false, false},
      {"kinematic trigger, fixed solid", kKinematic, kFixed, true, false, true},
      {"kinematic solid, fixed trigger", kKinematic, kFixed, false, true, true},
      {"fixed trigger, kinematic solid", kFixed, kKinematic, true, false, true},
      {"fixed trigger, fixed trigger", kFixed, kFixed, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Log_ log;
    GameObject& target = Body(w, "Target", {0, 0}, c.target);
    AddCircle(target, 0.26f, c.targetTrigger);
    AddLog(target, log);
    GameObject& mover = Body(w, "Mover", {-2, 0}, c.mover);
    AddCircle(mover, 0.0845f, c.moverTrigger);
    AddLog(mover, log);
    for (int i = 0; i < 14; ++i) {  // 0.3 per step, as a shot flies
      mover.transform().Translate({0.3f, 0, 0});
      Steps(w, 1);
    }
    Log_ expected;
    if (c.reported)
      expected = {"Target TriggerEnter Mover", "Mover TriggerEnter Target", "Target TriggerExit Mover",
                  "Mover TriggerExit Target"};
    EXPECT_EQ(log, expected);
  }
}

TEST(PhysicsSystem, ContactsSurviveBodyTypeSwitchesAndRebuilds) {
  // A board bubble touching a shot: released to fall (kinematic to dynamic), reshaped, caught again.
  World w;
  Log_ log;
  GameObject& shot = Body(w, "Shot", {0, 0}, kKinematic);
  AddCircle(shot, 0.3f, true);
  AddLog(shot, log);
  GameObject& bubble = Body(w, "Bubble", {0.4f, 0}, kKinematic);
  auto& bubbleCollider = AddCircle(bubble, 0.3f, true);
  auto* rb = bubble.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  Steps(w, 1);
  ASSERT_EQ(log, (Log_{"Shot TriggerEnter Bubble"}));
  rb->SetIsKinematic(false);  // the switch alone
  Steps(w, 1);
  rb->SetIsKinematic(true);
  Steps(w, 1);
  rb->SetIsKinematic(false);
  bubbleCollider.SetIsTrigger(false);
  bubbleCollider.SetRadius(0.2f);
  Steps(w, 3);
  rb->SetIsKinematic(true);
  bubbleCollider.SetRadius(0.35f);
  Steps(w, 3);
  EXPECT_EQ(log, (Log_{"Shot TriggerEnter Bubble"}));
  bubble.transform().SetPosition({3, 0, 0});
  Steps(w, 1);
  EXPECT_EQ(log, (Log_{"Shot TriggerEnter Bubble", "Shot TriggerExit Bubble"}));
}

TEST(PhysicsSystem, SimultaneousEventsComeExitsFirstThenInCreationOrder) {
  World w;
  Log_ log;
  // Created in the order C, A, B; the mover last.
  for (const char* name : {"C", "A", "B"}) {
    GameObject& t = Body(w, name, {0, 0}, kFixed);
    AddCircle(t, 0.5f, true);
    AddLog(t, log);
  }
  GameObject& old = Body(w, "Old", {5, 0}, kFixed);
  AddCircle(old, 0.5f, true);
  AddLog(old, log);
  GameObject& mover = Body(w, "Mover", {5, 0}, kKinematic);
  AddCircle(mover, 0.1f);
  AddLog(mover, log);
  Steps(w, 1);
  log.clear();
  mover.transform().SetPosition({0, 0, 0});  // leaves Old, enters C, A and B in one step
  Steps(w, 1);
  EXPECT_EQ(log, (Log_{"Old TriggerExit Mover", "Mover TriggerExit Old", "C TriggerEnter Mover",
                       "Mover TriggerEnter C", "A TriggerEnter Mover", "Mover TriggerEnter A",
                       "B TriggerEnter Mover", "Mover TriggerEnter B"}));
}

TEST(PhysicsSystem, HandlerThatTakesOutABodyStopsWhatWouldStillReachIt) {
  // Zone is created first, so its pairs with A and then B are dispatched in that order, Zone's side
  // first. A carries two recorders.
  enum class Out { Despawn, DisableCollider, Destroy };
  enum class Who { BBeforeItsTurn, AAfterItsTurn, AItselfMidway };
  for (Out out : {Out::Despawn, Out::DisableCollider, Out::Destroy}) {
    for (Who who : {Who::BBeforeItsTurn, Who::AAfterItsTurn, Who::AItselfMidway}) {
      SCOPED_TRACE(static_cast<int>(out) * 10 + static_cast<int>(who));
      World w;
      Log_ log;
      GameObject& zone = Body(w, "Zone", {0, 0}, kFixed);
      AddCircle(zone, 1, true);
      auto& zoneLog = AddLog(zone, log);
      GameObject* a = &Body(w, "A", {-0.5f, 0}, kDynamic);
      AddCircle(*a, 0.2f);
      auto& aFirst = AddLog(*a, log);
      AddLog(*a, log);
      GameObject* b = &Body(w, "B", {0.5f, 0}, kDynamic);
      AddCircle(*b, 0.2f);
      AddLog(*b, log);
      for (GameObject* o : {a, b}) o->GetComponent<Rigidbody2D>()->SetGravityScale(0);
      auto takeOut = [&](GameObject& o) {
        switch (out) {
          case Out::Despawn: o.SetActive(false); break;
          case Out::DisableCollider: o.GetComponent<Collider2D>()->SetEnabled(false); break;
          case Out::Destroy: w.Destroy(o); break;
        }
      };
      bool done = false;
      auto once = [&](auto f) { if (!done) { done = true; f(); } };
      if (who == Who::BBeforeItsTurn)
        zoneLog.react = [&](const std::string&, GameObject& other) { if (&other == a) once([&] { takeOut(*b); }); };
      else if (who == Who::AAfterItsTurn)
        zoneLog.react = [&](const std::string&, GameObject& other) { if (&other == b) once([&] { takeOut(*a); }); };
      else
        aFirst.react = [&](const std::string&, GameObject&) { once([&] { takeOut(*a); }); };
      Steps(w, 3);

      Log_ expected;
      bool silent = out == Out::Destroy;  // destruction ends contacts without events
      switch (who) {
        case Who::BBeforeItsTurn:
          // B's pair ends before its turn: neither side hears of it, now or later.
          expected = {"Zone TriggerEnter A", "A TriggerEnter Zone", "A TriggerEnter Zone"};
          break;
        case Who::AAfterItsTurn:
          // A was told; once taken out, Zone hears that A left, still in this dispatch.
          expected = {"Zone TriggerEnter A", "A TriggerEnter Zone", "A TriggerEnter Zone", "Zone TriggerEnter B",
                      "B TriggerEnter Zone"};
          if (!silent) expected.push_back("Zone TriggerExit A");
          break;
        case Who::AItselfMidway:
          // A's second recorder gets nothing once the first has taken A out.
          expected = {"Zone TriggerEnter A", "A TriggerEnter Zone", "Zone TriggerEnter B", "B TriggerEnter Zone"};
          if (!silent) expected.push_back("Zone TriggerExit A");
          break;
      }
      EXPECT_EQ(log, expected);
    }
  }
}

TEST(PhysicsSystem, KinematicAndFixedCollidersMovedOntoSleepingBodiesStillMeetThem) {
  for (auto type : {std::optional<RigidbodyType2D>{kKinematic}, kFixed}) {
    World w;
    Log_ log;
    GameObject& floor = Body(w, "Floor", {0, -1}, kFixed);
    floor.AddComponent<BoxCollider2D>(Vec2{10, 1});
    GameObject& ball = Body(w, "Ball", {0, 0}, kDynamic);
    AddCircle(ball, 0.2f);
    GameObject& probe = Body(w, "Probe", {4, 0}, type);
    AddCircle(probe, 0.1f, true);
    AddLog(probe, log);
    Steps(w, 150);  // the ball rests and falls asleep
    log.clear();
    probe.transform().SetPosition(ball.transform().position());
    Steps(w, 1);
    EXPECT_EQ(log, (Log_{"Probe TriggerEnter Ball"}));
  }
}

// A body asleep on a collider that turns into a trigger loses its support and falls; the board's pool
// return switches a popped bubble to a trigger and takes it out in the same frame.
TEST(PhysicsSystem, ABodyAsleepOnAColliderThatTurnsIntoATriggerFalls) {
  for (auto type : {std::optional<RigidbodyType2D>{kKinematic}, kFixed}) {
    for (bool alsoTakenOut : {false, true}) {
      SCOPED_TRACE(std::string(type ? "kinematic" : "fixed") + (alsoTakenOut ? ", taken out" : ""));
      World w;
      GameObject& support = Body(w, "Support", {0, -1}, type);
      CircleCollider2D& solid = AddCircle(support, 0.8f);
      GameObject& ball = Body(w, "Ball", {0, 0}, kDynamic);
      AddCircle(ball, 0.2f);
      Steps(w, 150);  // the ball rests on top and falls asleep
      const float rest = ball.transform().position().y;
      ASSERT_NEAR(rest, 0.0f, 0.05f);
      solid.SetIsTrigger(true);
      if (alsoTakenOut) support.SetActive(false);
      Steps(w, 30);
      EXPECT_LT(ball.transform().position().y, rest - 1.0f);
    }
  }
}

namespace {

/// Balls raining onto acorns, pots, a floor and trigger walls; each pot despawns what lands in it.
/// Returns every event and the final poses, as text.
std::string RunRain() {
  World w;
  Log_ log;
  auto recorded = [&](GameObject& o) -> GameObject& { AddLog(o, log); return o; };
  for (int i = 0; i < 5; ++i) {
    GameObject& pot = recorded(Body(w, "Hole_" + std::to_string(i + 1), {-2.4f + 1.2f * i, -4}, kFixed));
    pot.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-0.5f, 0.5f}, {-0.4f, -0.3f}, {0.4f, -0.3f}, {0.5f, 0.5f}});
    auto& potLog = *pot.GetComponent<ContactLog>();
    potLog.react = [](const std::string& event, GameObject& other) {
      if (event == "CollisionEnter") other.SetActive(false);
    };
  }
  for (int i = 0; i < 4; ++i) {
    GameObject& acorn = recorded(Body(w, "Bonus_" + std::to_string(i + 1), {-1.8f + 1.2f * i, -2}, kFixed));
    AddCircle(acorn, 0.15f);
  }
  GameObject& floor = recorded(Body(w, "Bottom_Wall", {0, -6}, kFixed));
  floor.AddComponent<BoxCollider2D>(Vec2{10, 0.5f});
  GameObject& wall = recorded(Body(w, "Emergency_Wall", {0, -3}, kFixed));
  wall.AddComponent<BoxCollider2D>(Vec2{8, 0.2f}).SetIsTrigger(true);
  std::vector<GameObject*> balls;
  for (int i = 0; i < 40; ++i) {
    float x = -3 + std::fmod(i * 0.7371f, 6.0f);
    float y = 1 + 0.35f * i;
    GameObject& ball = recorded(Body(w, "Ball_" + std::to_string(i), {x, y}, kDynamic));
    ball.transform().SetLocalScale({0.65f, 0.65f, 1});
    AddCircle(ball, 0.2f).SetBounciness(0.3f);
    balls.push_back(&ball);
  }
  Steps(w, 400);
  std::string out;
  for (auto& line : log) out += line + "\n";
  char buf[128];
  for (GameObject* b : balls) {
    Vec3 p = b->transform().position();
    std::snprintf(buf, sizeof buf, "%s %d %a %a %a\n", b->name().c_str(), b->activeSelf() ? 1 : 0, p.x, p.y,
                  b->transform().eulerAngles().z);
    out += buf;
  }
  return out;
}

}  // namespace

TEST(PhysicsSystem, RepeatsTheSameEventsAndPosesAcrossRuns) {
  std::string first = RunRain();
  std::string second = RunRain();
  EXPECT_EQ(first, second);
  // The scenario is not trivial: pots, acorns and the trigger wall all see traffic.
  for (const char* seen : {"Hole_3 CollisionEnter Ball_", "CollisionEnter Bonus_", "TriggerEnter Emergency_Wall",
                           "TriggerExit Emergency_Wall", "Hole_3 CollisionExit Ball_"})
    EXPECT_NE(first.find(seen), std::string::npos) << seen;
}
