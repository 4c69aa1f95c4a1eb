/*
 * Casts rays at a fixed box while its transform and size change, then drives a dynamic ball into a
 * solid one. The ray checks run no step, so each change has to show in the very next query. The
 * ball's events and resting place come out of the steps.
 */
#include "engine/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace physics_test;
using Log_ = std::vector<std::string>;

TEST(BoxCollider2D, TurnsAndScalesWithItsTransform) {
  World w;
  GameObject& pot = Body(w, "Hole_3", {0, 0}, kFixed);
  auto& box = pot.AddComponent<BoxCollider2D>(Vec2{2, 0.5f});
  // Along x the box reaches 1, along y 0.25.
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}).point.x, -1, 1e-4f);
  EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}).point.y, 0.25f, 1e-4f);
  // A quarter turn swaps the reaches: 0.25 along world x, 1 along world y.
  pot.transform().SetEulerAngles({0, 0, 90});
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}).point.x, -0.25f, 1e-4f);
  EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}).point.y, 1, 1e-4f);
  pot.transform().SetLocalScale({1, 3, 1});  // local y, now along world x
  // Half of 0.5, times 3, gives 0.75.
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}).point.x, -0.75f, 1e-4f);
  box.SetSize({0, 1});  // no area: no shape
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

TEST(BoxCollider2D, SolidBoxStopsADynamicBody) {
  World w;
  Log_ log;
  GameObject& wall = Body(w, "Left_Wall", {-3, 0}, kFixed);
  wall.AddComponent<BoxCollider2D>(Vec2{0.2f, 10});
  GameObject& ball = Body(w, "Ball", {0, 0}, kDynamic);
  AddCircle(ball, 0.2f);
  AddLog(ball, log);
  auto* rb = ball.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({-5, 0});
  Steps(w, 50);
  EXPECT_EQ(log, (Log_{"Ball CollisionEnter Left_Wall"}));
  EXPECT_NEAR(ball.transform().position().x, -3 + 0.1f + 0.2f, 0.02f);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-3f);
  // Bounciness makes it come back; leaving the wall ends the collision.
  wall.GetComponent<Collider2D>()->SetBounciness(1);
  ball.GetComponent<Collider2D>()->SetBounciness(1);
  // The ball still rests against the wall, so more than 4 of these 5 must come back out of that
  // contact.
  rb->SetVelocity({-5, 0});
  Steps(w, 20);
  EXPECT_GT(rb->velocity().x, 4);
  EXPECT_EQ(log.back(), "Ball CollisionExit Left_Wall");
}
