#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/Log.h"

using namespace physics_test;

TEST(Rigidbody2D, FallsUnderGravityTimesItsScale) {
  struct Case { float scale; };
  for (Case c : {Case{1}, Case{0}, Case{2}, Case{-0.5f}}) {
    World w;
    GameObject& o = Body(w, "Ball", {0, 10}, kDynamic);
    AddCircle(o, 0.2f);
    auto* rb = o.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(c.scale);
    Steps(w, 50);  // one second
    SCOPED_TRACE(c.scale);
    EXPECT_NEAR(rb->velocity().y, -9.81f * c.scale, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
    // The pose is written back to the transform after each step.
    EXPECT_FLOAT_EQ(o.transform().position().y, rb->position().y);
    EXPECT_NEAR(o.transform().position().y, 10 - 0.5f * 9.81f * c.scale * 1.02f, 0.01f);
  }
}

TEST(Rigidbody2D, KinematicBodyFollowsItsTransformAndIgnoresGravity) {
  World w;
  std::vector<std::string> log;
  GameObject& mover = Body(w, "Mover", {0, 0}, kKinematic);
  AddCircle(mover, 0.5f);
  GameObject& probe = Body(w, "Probe", {3, 0}, kDynamic);
  AddCircle(probe, 0.5f, true);
  probe.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  AddLog(probe, log);
  Steps(w, 25);
  auto* rb = mover.GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->position(), (Vec2{0, 0}));
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  EXPECT_TRUE(log.empty());

  // Game code moves and turns the transform: the body is there at the next step, and meets the probe.
  mover.transform().SetPosition({2.5f, 0, 7});
  mover.transform().SetEulerAngles({0, 0, 90});
  Steps(w, 1);
  EXPECT_NEAR(rb->position().x, 2.5f, 1e-6f);
  EXPECT_NEAR(rb->rotation(), 90, 1e-4f);
  EXPECT_EQ(mover.transform().position().z, 7);  // z is the transform's own
  EXPECT_EQ(log, (std::vector<std::string>{"Probe TriggerEnter Mover"}));

  // Setting a velocity on a kinematic body is ignored: it moves only with its transform.
  rb->SetVelocity({5, 0});
  Steps(w, 5);
  EXPECT_NEAR(rb->position().x, 2.5f, 1e-6f);
}

TEST(Rigidbody2D, SwitchesBetweenKinematicAndDynamicAtRunTime) {
  World w;
  GameObject& o = Body(w, "Bubble", {0, 0}, kKinematic);
  AddCircle(o, 0.26f);
  auto* rb = o.GetComponent<Rigidbody2D>();
  Steps(w, 10);
  EXPECT_EQ(o.transform().position(), (Vec3{0, 0, 0}));

  // Released where the transform has put it, from rest.
  o.transform().SetPosition({1, 2, 0});
  rb->SetIsKinematic(false);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
  Steps(w, 1);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-5f);
  EXPECT_NEAR(o.transform().position().x, 1, 1e-6f);
  EXPECT_LT(o.transform().position().y, 2);
  Steps(w, 24);
  float yCaught = o.transform().position().y;
  EXPECT_LT(yCaught, 1.0f);

  // Caught again: it stops at once and stays, then follows its transform.
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  Steps(w, 10);
  EXPECT_EQ(o.transform().position().y, yCaught);
  o.transform().SetPosition({-1, 4, 0});
  Steps(w, 1);
  EXPECT_NEAR(rb->position().x, -1, 1e-6f);
  EXPECT_NEAR(rb->position().y, 4, 1e-6f);

  // And released once more: it falls from there.
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  Steps(w, 5);
  EXPECT_LT(o.transform().position().y, 4);
  EXPECT_NEAR(o.transform().position().x, -1, 1e-6f);
}

TEST(Rigidbody2D, AddForceActsOverOneFixedStep) {
  // The default force mode: velocity changes by force / mass * 0.02 in the step that follows.
  struct Case { float mass; Vec2 force; Vec2 expected; };
  for (Case c : {Case{1, {0, 500}, {0, 10}}, Case{2, {0, 500}, {0, 5}}, Case{1, {-250, 0}, {-5, 0}}}) {
    World w;
    GameObject& o = Body(w, "Ball", {0, 0}, kDynamic);
    AddCircle(o, 0.13f);  // the mass does not depend on the collider's size
    auto* rb = o.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(c.mass);
    Steps(w, 1);
    rb->AddForce(c.force);
    Steps(w, 1);
    EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, c.expected.y, 1e-4f);
    Steps(w, 3);  // the force is spent
    EXPECT_NEAR(rb->velocity().y, c.expected.y, 1e-4f);
  }
}

TEST(Rigidbody2D, AddForceRightAfterBecomingDynamicLaunches) {
  // The stage-end firecracker: solid, dynamic, then a push of 500 tilted by an angle, under gravity.
  World w;
  GameObject& o = Body(w, "Ball", {0, -4}, kKinematic);
  AddCircle(o, 0.2f, true);
  o.transform().SetLocalScale({0.65f, 0.65f, 1});
  Steps(w, 2);
  auto* rb = o.GetComponent<Rigidbody2D>();
  rb->AddForce({0, 500});  // kinematic: nothing
  o.GetComponent<CircleCollider2D>()->SetIsTrigger(false);
  rb->SetIsKinematic(false);
  float a = 20 * kDeg2Rad;
  rb->AddForce({-500 * std::sin(a), 500 * std::cos(a)});
  Steps(w, 1);
  EXPECT_NEAR(rb->velocity().x, -10 * std::sin(a), 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 10 * std::cos(a) - 9.81f * 0.02f, 1e-4f);
}

TEST(Rigidbody2D, MovingTheTransformOfADynamicBodyTeleportsItKeepingItsVelocity) {
  World w;
  GameObject& o = Body(w, "Ball", {0, 0}, kDynamic);
  AddCircle(o, 0.2f);
  auto* rb = o.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  Steps(w, 10);
  EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-5f);
  o.transform().SetPosition({5, 5, 0});
  Steps(w, 1);
  EXPECT_NEAR(o.transform().position().x, 5.02f, 1e-5f);
  EXPECT_NEAR(o.transform().position().y, 5, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-6f);

  // A dynamic body under a parent writes its world pose through the parent.
  GameObject& holder = w.CreateObject("Holder");
  holder.transform().SetPosition({10, 0, 0});
  holder.transform().SetLocalScale({2, 2, 1});
  o.transform().SetParent(&holder.transform());
  Steps(w, 10);
  EXPECT_NEAR(o.transform().position().x, 5.22f, 1e-4f);
  EXPECT_NEAR(o.transform().localPosition().x, (5.22f - 10) / 2, 1e-4f);
}

TEST(Rigidbody2D, DeactivationStopsTheBodyAndReactivationPutsItAtItsTransform) {
  for (bool byComponent : {false, true}) {
    World w;
    GameObject& o = Body(w, "Ball", {0, 0}, kDynamic);
    AddCircle(o, 0.2f);
    auto* rb = o.GetComponent<Rigidbody2D>();
    Steps(w, 10);
    ASSERT_LT(rb->velocity().y, 0);
    if (byComponent) rb->SetEnabled(false); else o.SetActive(false);
    EXPECT_FALSE(rb->isSimulated());
    Vec3 parked = o.transform().position();
    Steps(w, 10);
    EXPECT_EQ(o.transform().position(), parked);
    EXPECT_EQ(Physics2D::OverlapPoint(parked.xy()), nullptr);

    o.transform().SetPosition({3, 3, 0});
    if (byComponent) rb->SetEnabled(true); else o.SetActive(true);
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    EXPECT_NEAR(rb->position().x, 3, 1e-6f);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), o.GetComponent<Collider2D>());
    Steps(w, 1);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-5f);
    EXPECT_NEAR(o.transform().position().x, 3, 1e-6f);
  }
}

TEST(Rigidbody2D, RefusesANonPositiveMass) {
  World w;
  LogCapture capture;
  Log::SetStderr(false);
  GameObject& o = Body(w, "Ball", {0, 0}, kDynamic);
  auto* rb = o.GetComponent<Rigidbody2D>();
  rb->SetMass(0);
  rb->SetMass(-1);
  Log::SetStderr(true);
  EXPECT_EQ(rb->mass(), 1);
  EXPECT_EQ(capture.CountErrors(), 2);
}
