#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace physics_test;

TEST(Physics2D, RaycastStartingInsideAColliderHitsAtItsOrigin) {
  World w;
  GameObject& first = Body(w, "Bubble_First", {0, 0}, kKinematic);
  auto& a = AddCircle(first, 0.26f, true);
  GameObject& second = Body(w, "Bubble_Second", {0.1f, 0}, kKinematic);
  AddCircle(second, 0.26f, true);
  GameObject& wall = Body(w, "Left_Wall", {-3, 0}, kFixed);
  wall.AddComponent<BoxCollider2D>(Vec2{0.2f, 10});

  // The shot's probe: a point 0.292 ahead of its centre, inside the bubble it reaches.
  Vec2 centre{-0.4f, -0.3f};
  Vec2 d = Vec2{0.6f, 0.8f};
  Vec2 p = centre + d * 0.292f;
  RaycastHit2D hit = Physics2D::Raycast(p, d);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &a);  // inside both: the one created first
  EXPECT_EQ(hit.point, p);
  EXPECT_EQ(hit.distance, 0);
  EXPECT_LT(std::fabs(hit.point.y - p.y), 0.001f);
  EXPECT_NEAR(hit.normal.x, -0.6f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, -0.8f, 1e-5f);
  EXPECT_EQ(hit.transform(), &first.transform());
  EXPECT_EQ(hit.rigidbody(), first.GetComponent<Rigidbody2D>());

  // A point on the outline counts; a zero direction only looks at the point; boxes have insides too.
  EXPECT_EQ(Physics2D::Raycast({-0.26f, 0}, {0, 1}).collider, &a);
  EXPECT_EQ(Physics2D::Raycast({0.05f, 0.1f}, {0, 0}).collider, &a);
  EXPECT_FALSE(Physics2D::Raycast({1, 1}, {0, 0}));
  EXPECT_EQ(Physics2D::Raycast({-3, 4.9f}, {1, 0}).collider, wall.GetComponent<Collider2D>());
}

TEST(Physics2D, RaycastReturnsTheFirstColliderAlongTheRay) {
  World w;
  GameObject& far = Body(w, "Far", {6, 0}, kFixed);
  far.AddComponent<BoxCollider2D>(Vec2{1, 1});
  GameObject& near = Body(w, "Near", {3, 0}, kKinematic);
  auto& nearCollider = AddCircle(near, 0.5f, true);  // triggers are hit too
  GameObject& off = Body(w, "Off", {1.5f, 0}, kKinematic);
  AddCircle(off, 0.5f);
  off.SetActive(false);  // despawned: not there

  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &nearCollider);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

  // Past it when it is switched off; within a limit; not behind the origin.
  nearCollider.SetEnabled(false);
  hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &far);
  EXPECT_NEAR(hit.point.x, 5.5f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5));
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 5.6f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));

  // Along a slant, to a box corner region.
  hit = Physics2D::Raycast({5, -2}, {0.5f, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, -0.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 5.75f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-4f);
}

TEST(Physics2D, QueriesSeeTransformsMovedSinceTheLastStep) {
  World w;
  GameObject& board = w.CreateObject("Bubble_Board");
  GameObject& bubble = Body(w, "Bubble", {0, 0}, kKinematic, &board);
  auto& c = AddCircle(bubble, 0.26f, true);
  Steps(w, 1);
  board.transform().SetPosition({0, -0.45f, 0});  // the board scrolls by its holder
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.1f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}), &c);
  EXPECT_NEAR(Physics2D::Raycast({0, 3}, {0, -1}).point.y, -0.45f + 0.26f, 1e-4f);
}

TEST(Physics2D, OverlapPointReturnsEveryColliderThereInCreationOrder) {
  World w;
  GameObject& b = Body(w, "B", {0, 0}, kFixed);
  auto& cb = AddCircle(b, 1);
  GameObject& a = Body(w, "A", {0.5f, 0}, kDynamic);
  auto& ca = AddCircle(a, 1, true);
  GameObject& edge = Body(w, "Edge", {0, 0}, kFixed);
  edge.AddComponent<EdgeCollider2D>();  // through the point, but without inside
  GameObject& box = Body(w, "Box", {0.2f, 0.2f}, kKinematic);
  auto& cbox = box.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
  EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}), (std::vector<Collider2D*>{&cb, &ca, &cbox}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), &cb);
  EXPECT_EQ(Physics2D::OverlapPointAll({1.4f, 0}), (std::vector<Collider2D*>{&ca}));
  EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
}
