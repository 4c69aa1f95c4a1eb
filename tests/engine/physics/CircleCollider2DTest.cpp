/*
 * Changes a circle's radius, scale and offset and compares what queries and contact events make of
 * it, then drops a ball on a floor to read its collision data. Queries answer from the new shape
 * at once, while enter and exit events need a step.
 */
#include "engine/physics/CircleCollider2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace physics_test;
using Log_ = std::vector<std::string>;

TEST(CircleCollider2D, RadiusChangedAtRunTimeTakesEffectAtTheNextStep) {
  // Two kinematic triggers 1 apart: a shot of radius 0.13 beside a board bubble of radius 0.13.
  World w;
  Log_ log;
  GameObject& shot = Body(w, "Shot", {0, 0}, kKinematic);
  auto& shotCollider = AddCircle(shot, 0.13f, true);
  AddLog(shot, log);
  GameObject& bubble = Body(w, "Bubble", {1, 0}, kKinematic);
  AddCircle(bubble, 0.13f, true);
  Steps(w, 2);
  EXPECT_TRUE(log.empty());

  shotCollider.SetRadius(0.9f);
  // The point lies inside the shot's 0.9 but short of the bubble's edge at 0.87, so the shot alone
  // can answer.
  EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), &shotCollider);  // queries see it at once
  Steps(w, 1);
  // The radii now sum to 0.9 + 0.13 = 1.03, more than the distance of 1.
  EXPECT_EQ(log, (Log_{"Shot TriggerEnter Bubble"}));
  // A radius change that keeps the overlap sends nothing.
  shotCollider.SetRadius(0.95f);
  Steps(w, 2);
  EXPECT_EQ(log.size(), 1u);
  shotCollider.SetRadius(0.4f);
  Steps(w, 1);
  // 0.4 + 0.13 = 0.53 no longer spans the gap.
  EXPECT_EQ(log, (Log_{"Shot TriggerEnter Bubble", "Shot TriggerExit Bubble"}));
  shotCollider.SetRadius(-1);
  // A negative radius becomes 0, and such a circle does not even contain its own centre.
  EXPECT_EQ(shotCollider.radius(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(CircleCollider2D, SizeFollowsTheLargerScaleOfItsTransform) {
  World w;
  GameObject& board = w.CreateObject("Bubble_Board");
  board.transform().SetLocalScale({2, 2, 1});
  GameObject& bubble = Body(w, "Bubble", {0, 0}, kKinematic, &board);
  // Uneven on purpose: going by the smaller axis would give 0.4 x 0.52 x 2 = 0.416.
  bubble.transform().SetLocalScale({0.65f, 0.52f, 1});
  auto& c = AddCircle(bubble, 0.4f, true);
  // World radius 0.4 x 0.65 x 2 = 0.52.
  RaycastHit2D hit = Physics2D::Raycast({-2, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &c);
  EXPECT_NEAR(hit.point.x, -0.52f, 1e-4f);
  // A scale tween changes the shape as it runs.
  bubble.transform().SetLocalScale({0.5f, 0.5f, 1});
  hit = Physics2D::Raycast({-2, 0}, {1, 0});
  // 0.4 x 0.5 x 2 = 0.4.
  EXPECT_NEAR(hit.point.x, -0.4f, 1e-4f);
  // Offsets scale too.
  c.SetOffset({0.5f, 0});
  hit = Physics2D::Raycast({-2, 0}, {1, 0});
  // The offset becomes 0.5 x 0.5 x 2 = 0.5, so the left edge sits at 0.1.
  EXPECT_NEAR(hit.point.x, 0.5f - 0.4f, 1e-4f);
}

TEST(CircleCollider2D, FallingCircleLandsOnAFloorWithItsContact) {
  World w;
  Log_ log;
  GameObject& floor = Body(w, "Bottom_Wall", {0, -5}, kFixed);
  floor.AddComponent<BoxCollider2D>(Vec2{10, 1});
  GameObject& ball = Body(w, "Ball", {1, 0}, kDynamic);
  AddCircle(ball, 0.2f);
  auto& ballLog = AddLog(ball, log);
  Steps(w, 100);
  EXPECT_EQ(log, (Log_{"Ball CollisionEnter Bottom_Wall"}));
  // Floor centre -5, plus half its height 0.5, plus the radius 0.2.
  EXPECT_NEAR(ball.transform().position().y, -4.3f, 0.02f);
  ASSERT_EQ(ballLog.collisions.size(), 1u);
  const Collision2D& c = ballLog.collisions[0];
  EXPECT_EQ(&c.gameObject(), &floor);
  // The floor has a collider but no rigidbody.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.ownRigidbody, ball.GetComponent<Rigidbody2D>());
  ASSERT_GE(c.contactCount(), 1);
  // The normal points from the floor towards the ball.
  EXPECT_NEAR(c.contacts[0].normal.x, 0, 1e-4f);
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-4f);
  EXPECT_NEAR(c.contacts[0].point.x, 1, 0.01f);
  EXPECT_NEAR(c.contacts[0].point.y, -4.5f, 0.05f);
}
