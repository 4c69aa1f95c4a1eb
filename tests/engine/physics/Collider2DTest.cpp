#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace physics_test;
using Log_ = std::vector<std::string>;

TEST(Collider2D, TriggerFlipKeepsTheKindOfExistingContacts) {
  // A ball overlapping the top of a fixed box that is a trigger: a trigger contact begins.
  World w;
  Log_ log;
  GameObject& box = Body(w, "Box", {0, 0}, kFixed);
  auto& boxCollider = box.AddComponent<BoxCollider2D>(Vec2{2, 1});
  boxCollider.SetIsTrigger(true);
  GameObject& ball = Body(w, "Ball", {0, 0.6f}, kDynamic);
  AddCircle(ball, 0.25f);
  AddLog(ball, log);
  auto* rb = ball.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  Steps(w, 1);
  EXPECT_EQ(log, (Log_{"Ball TriggerEnter Box"}));

  // The box turns solid while they overlap: no event, but from now on it pushes the ball out.
  log.clear();
  boxCollider.SetIsTrigger(false);
  Steps(w, 20);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.02f);

  // When they part, the exit is of the kind the contact began with.
  rb->SetVelocity({0, 2});
  Steps(w, 5);
  EXPECT_EQ(log, (Log_{"Ball TriggerExit Box"}));

  // A new contact takes the new kind: the ball falls back and lands on the box.
  log.clear();
  rb->SetGravityScale(1);
  Steps(w, 40);
  EXPECT_EQ(log, (Log_{"Ball CollisionEnter Box"}));
  EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.02f);

  // Solid to trigger: no event; the ball sinks through and the collision ends when it leaves below.
  log.clear();
  boxCollider.SetIsTrigger(true);
  Steps(w, 10);
  EXPECT_TRUE(log.empty());
  EXPECT_LT(ball.transform().position().y, 0.75f);
  Steps(w, 40);
  EXPECT_EQ(log, (Log_{"Ball CollisionExit Box"}));
}

TEST(Collider2D, SwitchingOffEndsContactsForThePartnerOnlyAndSwitchingOnRestoresThem) {
  // A kinematic mover inside a fixed trigger zone, taken out in each of the ways game code does it.
  enum class Way { DisableCollider, DeactivateObject, DisableRigidbody, DeactivateParent };
  for (Way way : {Way::DisableCollider, Way::DeactivateObject, Way::DisableRigidbody, Way::DeactivateParent}) {
    SCOPED_TRACE(static_cast<int>(way));
    World w;
    Log_ log;
    GameObject& zone = Body(w, "Zone", {0, 0}, kFixed);
    AddCircle(zone, 1, true);
    AddLog(zone, log);
    GameObject& holder = w.CreateObject("Holder");
    GameObject& mover = Body(w, "Mover", {0.5f, 0}, kKinematic, &holder);
    auto& moverCollider = AddCircle(mover, 0.2f);
    AddLog(mover, log);
    Steps(w, 1);
    ASSERT_EQ(log, (Log_{"Zone TriggerEnter Mover", "Mover TriggerEnter Zone"}));
    log.clear();

    auto set = [&](bool on) {
      switch (way) {
        case Way::DisableCollider: moverCollider.SetEnabled(on); break;
        case Way::DeactivateObject: mover.SetActive(on); break;
        case Way::DisableRigidbody: mover.GetComponent<Rigidbody2D>()->SetEnabled(on); break;
        case Way::DeactivateParent: holder.SetActive(on); break;
      }
    };
    set(false);
    EXPECT_FALSE(moverCollider.isSimulated());
    EXPECT_TRUE(log.empty());  // delivered after the next step, not from inside SetActive
    Steps(w, 1);
    EXPECT_EQ(log, (Log_{"Zone TriggerExit Mover"}));
    log.clear();
    Steps(w, 3);
    EXPECT_TRUE(log.empty());

    set(true);
    Steps(w, 1);
    EXPECT_EQ(log, (Log_{"Zone TriggerEnter Mover", "Mover TriggerEnter Zone"}));
  }
}

TEST(Collider2D, OffAndOnAgainBeforeAStepStillEndsAndRestartsTheContact) {
  // A pool that despawns and respawns an object within one frame hands out a new instance: the old
  // contact ends and a new one begins.
  World w;
  Log_ log;
  GameObject& zone = Body(w, "Zone", {0, 0}, kFixed);
  AddCircle(zone, 1, true);
  AddLog(zone, log);
  GameObject& mover = Body(w, "Mover", {0.5f, 0}, kKinematic);
  AddCircle(mover, 0.2f);
  Steps(w, 1);
  log.clear();
  mover.SetActive(false);
  mover.SetActive(true);
  Steps(w, 1);
  EXPECT_EQ(log, (Log_{"Zone TriggerExit Mover", "Zone TriggerEnter Mover"}));
}

TEST(Collider2D, ChildColliderMovesWithTheBodyAndReportsToBothObjects) {
  World w;
  Log_ log;
  GameObject& floor = Body(w, "Floor", {0, 0}, kFixed);
  floor.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {5, 0}});
  GameObject& body = Body(w, "Body", {0, 3}, kDynamic);
  AddLog(body, log);
  GameObject& foot = w.CreateObject("Foot", &body);
  foot.transform().SetLocalPosition({0, -1, 0});
  auto& footCollider = AddCircle(foot, 0.25f);
  AddLog(foot, log);
  EXPECT_EQ(footCollider.attachedRigidbody(), body.GetComponent<Rigidbody2D>());
  Steps(w, 100);
  // The foot (1 below the body) rests on the floor.
  EXPECT_NEAR(body.transform().position().y, 1.25f, 0.02f);
  EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(log, (Log_{"Foot CollisionEnter Floor", "Body CollisionEnter Floor"}));
  // The body's object hears of it with the collision naming its own collider.
  auto* bodyLog = body.GetComponent<ContactLog>();
  ASSERT_EQ(bodyLog->collisions.size(), 1u);
  EXPECT_EQ(bodyLog->collisions[0].ownCollider, &footCollider);
  EXPECT_EQ(&bodyLog->collisions[0].gameObject(), &floor);
}

TEST(Collider2D, AColliderWithoutRigidbodyStaysWhereItsTransformIs) {
  World w;
  GameObject& wall = Body(w, "Right_Wall", {3, 0}, kFixed);
  wall.AddComponent<BoxCollider2D>(Vec2{0.2f, 10});
  EXPECT_EQ(Physics2D::OverlapPoint({3, 4}), wall.GetComponent<Collider2D>());
  // Moved by the layout code, the wall is found at its new place.
  wall.transform().SetPosition({-3.05f, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({3, 4}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-3.05f, 4}), wall.GetComponent<Collider2D>());
  // A rigidbody added later takes the collider over.
  auto& rb = wall.AddComponent<Rigidbody2D>(kKinematic);
  EXPECT_EQ(wall.GetComponent<Collider2D>()->attachedRigidbody(), &rb);
  Steps(w, 1);
  EXPECT_EQ(Physics2D::OverlapPoint({-3.05f, 4}), wall.GetComponent<Collider2D>());
  wall.RemoveComponent(rb);
  EXPECT_EQ(Physics2D::OverlapPoint({-3.05f, 4}), wall.GetComponent<Collider2D>());
}
