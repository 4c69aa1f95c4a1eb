#include "engine/physics/EdgeCollider2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace physics_test;
using Log_ = std::vector<std::string>;

TEST(EdgeCollider2D, PolylineIsSolidFromBothSides) {
  World w;
  Log_ log;
  // A pot's rim: a V open at the top.
  GameObject& pot = Body(w, "Hole_1", {0, 0}, kFixed);
  pot.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-1, 1}, {0, 0}, {1, 1}});
  GameObject& above = Body(w, "Above", {0, 2}, kDynamic);
  AddCircle(above, 0.1f);
  AddLog(above, log);
  GameObject& below = Body(w, "Below", {0, -1}, kDynamic);
  AddCircle(below, 0.1f);
  AddLog(below, log);
  below.GetComponent<Rigidbody2D>()->SetGravityScale(-1);  // rises
  Steps(w, 60);
  // The rising one reaches the tip first (after 0.9 against 1.86 for the falling one).
  EXPECT_EQ(log, (Log_{"Below CollisionEnter Hole_1", "Above CollisionEnter Hole_1"}));
  EXPECT_GT(above.transform().position().y, 0);
  EXPECT_LT(below.transform().position().y, 0);
  // Both rest in the tip of the V, one inside it and one under it.
  EXPECT_NEAR(above.transform().position().x, 0, 0.01f);
  EXPECT_NEAR(below.transform().position().x, 0, 0.01f);
}

TEST(EdgeCollider2D, HasNoInsideForQueries) {
  World w;
  GameObject& floor = Body(w, "Bottom_Wall", {0, -4}, kFixed);
  auto& edge = floor.AddComponent<EdgeCollider2D>();
  edge.SetPoints({{-3, 0}, {3, 0}});
  EXPECT_EQ(Physics2D::OverlapPoint({0, -4}), nullptr);
  RaycastHit2D hit = Physics2D::Raycast({1, 0}, {0, -2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &edge);
  EXPECT_NEAR(hit.point.y, -4, 1e-4f);
  EXPECT_NEAR(hit.distance, 4, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  hit = Physics2D::Raycast({1, -8}, {0, 1});  // from below: the other side
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
  edge.SetPoints({{0, 0}});
  EXPECT_FALSE(Physics2D::Raycast({1, 0}, {0, -1}));
}
