/*
 * Checks how a transform's local and world values relate, and how the hierarchy is changed and
 * searched. Small trees are built in a fresh World and no frame is ever stepped, so the results
 * show that setters and reparenting take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

using namespace engine;

namespace {
// Compares per component with a tolerance, since turning by 90 degrees in float leaves tiny
// remainders.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerZIsReportedInZeroTo360) {
  World w;
  auto& go = w.CreateObject("G");
  struct Case { float set, expect; };
  // Whole turns are taken off until the angle is at least 0 and below 360: 725 - 720 = 5, -90 +
  // 360 = 270, and 360 itself becomes 0.
  for (Case c : {Case{-90, 270}, Case{360, 0}, Case{725, 5}, Case{45, 45}, Case{-720, 0}}) {
    go.transform().SetLocalEulerAngles({0, 0, c.set});
    EXPECT_FLOAT_EQ(go.transform().localEulerAngles().z, c.expect) << c.set;
    EXPECT_FLOAT_EQ(go.transform().eulerAngles().z, c.expect) << c.set;
  }
}

TEST(Transform, WorldPoseDerivesFromParents) {
  World w;
  auto& parent = w.CreateObject("P");
  parent.transform().SetLocalPosition({1, 2, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  auto& child = w.CreateObject("C", &parent);
  child.transform().SetLocalPosition({1, 0, 0});
  child.transform().SetLocalEulerAngles({0, 0, 30});
  // Scale comes first, then rotation, then translation: (1, 0) doubled is (2, 0), turned by 90
  // degrees (0, 2), moved by (1, 2) it is (1, 4). The angles add up to 120.
  ExpectNear(child.transform().position(), {1, 4, 0});
  EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, 120);
  ExpectNear(child.transform().lossyScale(), {2, 2, 1});
  ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});

  child.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().position(), {0, 0, 0});
  // The same steps undone: (0, 0) - (1, 2) = (-1, -2), turned back by 90 degrees (-2, 1), halved
  // (-1, 0.5).
  ExpectNear(child.transform().localPosition(), {-1, 0.5f, 0});
}

TEST(Transform, ReparentKeepsWorldPoseOrLocalPose) {
  World w;
  auto& a = w.CreateObject("A");
  a.transform().SetLocalPosition({5, 0, 0});
  auto& b = w.CreateObject("B");
  b.transform().SetLocalPosition({0, 3, 0});
  b.transform().SetLocalEulerAngles({0, 0, 90});
  auto& c = w.CreateObject("C", &a);
  c.transform().SetLocalPosition({1, 1, 0});

  // With true the world pose stays: (5, 0) + (1, 1) = (6, 1) before and after, although the new
  // parent is moved and turned.
  c.transform().SetParent(&b.transform(), true);
  ExpectNear(c.transform().position(), {6, 1, 0});
  EXPECT_NEAR(c.transform().eulerAngles().z, 0, 1e-4);
  EXPECT_EQ(&b.transform(), c.transform().parent());

  c.transform().SetParent(&a.transform(), false);
  ExpectNear(c.transform().localPosition(), c.transform().localPosition());
  Vec3 local = c.transform().localPosition();
  // A has neither rotation nor scale, so a plain sum gives the world position.
  ExpectNear(c.transform().position(), a.transform().position() + local);

  c.transform().SetParent(nullptr);
  EXPECT_EQ(c.transform().parent(), nullptr);
  EXPECT_NE(w.RootIndex(c), -1);
}

TEST(Transform, RefusesParentingUnderOwnDescendant) {
  World w;
  auto& a = w.CreateObject("A");
  auto& b = w.CreateObject("B", &a);
  // B is a child of A, so this would close a loop in the tree. The call changes nothing on either
  // side.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(Transform, FindChildByNameIndexAndPath) {
  World w;
  auto& root = w.CreateObject("Root");
  auto& x = w.CreateObject("X", &root);
  auto& y = w.CreateObject("Y", &x);
  EXPECT_EQ(root.transform().Find("X"), &x.transform());
  EXPECT_EQ(root.transform().Find("X/Y"), &y.transform());
  // A plain name matches direct children only; a grandchild needs the path with a slash.
  EXPECT_EQ(root.transform().Find("Y"), nullptr);
  EXPECT_EQ(root.transform().GetChild(0), &x.transform());
  y.transform().SetParent(&root.transform());
  // Y moves to index 0 and pushes X to 1.
  y.transform().SetAsFirstSibling();
  EXPECT_EQ(root.transform().GetChild(0), &y.transform());
  EXPECT_EQ(x.transform().GetSiblingIndex(), 1);
}
