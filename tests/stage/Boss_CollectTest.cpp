/*
 * Exercises the honeycomb piece from board to goal: contact with a pot or the trigger box releases
 * it, it flies to the goal picture, scores and goes back to the pool. The fixture's helpers feed
 * trigger and collision callbacks to the component by hand, and the last case lets the physics do
 * it instead. Three counters carry the state: a release lowers BeforeCollect_Count and raises
 * FloatingCollect_Count, and an arrival lowers Collect_Count and FloatingCollect_Count. The static
 * CURRENT_STATE has to be set before the contact, because it decides whether a release happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "stage/Boss_Collect.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ScoreManager.h"

using namespace board_test;
using GPD = GamePlayDatas;
using BT = Define_GamePlay::BubbleType;

namespace boss_collect_suite {

class Honeycomb : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // The steps are registered before BuildMap, so that they are in place when the scene is built.
    GamePlayScene::AddStep("test.managers", 300, [](engine::GameObject&) {});
    GamePlay_EffectManager::AddTemplateStep();
    BuildMap("N1,N2,N3/N4");
    Advance(2.5);
    TakeSounds();
    // Starting at 2 leaves room to see a single decrement, and to tell it from a double one.
    Clear().Collect_Count = Clear().BeforeCollect_Count = 2;
    Clear().FloatingCollect_Count = 0;
  }
  void Advance(double seconds) {
    // Whole frames of 1/60 s are stepped until the sum reaches the asked time, so the world can
    // run up to about a frame longer. The time checks below leave a margin for that.
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  // A honeycomb on the board at (x, y), started as the board builder starts it.
  Boss_Collect& Comb(engine::Vec3 at = {0, 0, 0}) {
    engine::GameObject& o = *Pool().Spawn("Boss_Collect", &Setter().Bubbles_Transform.get()->transform());
    auto* comb = o.GetComponent<Boss_Collect>();
    // A pooled object may already carry the component from an earlier use; adding it again would
    // leave two handlers answering one contact.
    if (!comb) comb = &o.AddComponent<Boss_Collect>();
    o.transform().SetPosition(at);
    comb->Force_Start();
    return *comb;
  }
  engine::Collider2D& Named(const char* name) {
    engine::GameObject& o = world_->CreateObject(name, world_->Find("GameScale"));
    return o.AddComponent<engine::CircleCollider2D>(0.3f);
  }
  static void Enter(Boss_Collect& c, engine::Collider2D& other) {
    // The call goes through the Component base, so the access rules of the base apply and not
    // those of Boss_Collect.
    static_cast<engine::Component&>(c).OnTriggerEnter2D(other);
  }
  static void Touch(Boss_Collect& c, engine::Collider2D& other) {
    // Just the collider is filled in; the other fields of the collision keep their defaults.
    engine::Collision2D hit;
    hit.collider = &other;
    static_cast<engine::Component&>(c).OnCollisionEnter2D(hit);
  }
  GamePlay_ScoreManager& Scores() {
    return *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>();
  }
  // A fresh shot of `kind` in flight.
  Bubble& Shot(BT kind) {
    // The template is the red bubble whatever the kind; the type is overwritten afterwards, so a
    // fireball made here still has the red bubble's components.
    Bubble& b = *Pool().Spawn("Red_Bubble")->GetComponent<Bubble>();
    b.CurrentBubbleType = kind;
    b.isShoot = true;
    return b;
  }
};

TEST_F(Honeycomb, ReleasedByAPotOrTheTriggerBoxOnceTheStageHasBegun) {
  struct Case {
    int state;
    bool released;
  } cases[] = {{GPD::STATE_START, false},
               {GPD::STATE_STARTSCROLLING, false},
               {GPD::STATE_READY, true},
               {GPD::STATE_SHOOT, true}};
  // Both colliders are the same small circle made by the same helper, so the object name is all
  // that tells the box from the pot.
  engine::Collider2D& box = Named("Boss_Collect_TriggerBox");
  engine::Collider2D& pot = Named("Hole_3");
  for (const Case& c : cases) {
    for (int how = 0; how < 3; ++how) {
      SCOPED_TRACE(std::to_string(c.state) + " way " + std::to_string(how));
      // The counters are set again for each of the twelve runs, since a release in the run before
      // has moved them.
      Clear().BeforeCollect_Count = 2;
      Clear().FloatingCollect_Count = 0;
      Boss_Collect& comb = Comb();
      // The body is made dynamic first, so that finding it kinematic afterwards proves the release
      // did it.
      comb.rigidBody->SetIsKinematic(false);
      GPD::CURRENT_STATE = c.state;
      if (how == 0) Enter(comb, box);
      if (how == 1) Touch(comb, pot);
      if (how == 2) Enter(comb, pot);  // the pots of the scene are triggers
      EXPECT_EQ(comb.isDrop, c.released);
      EXPECT_EQ(Clear().BeforeCollect_Count, c.released ? 1 : 2);
      EXPECT_EQ(Clear().FloatingCollect_Count, c.released ? 1 : 0);
      if (c.released) {
        EXPECT_TRUE(comb.rigidBody->isKinematic());
        EXPECT_FLOAT_EQ(comb.rigidBody->gravityScale(), 0);
        EXPECT_TRUE(comb.circle_Collider->isTrigger());
        // Released once: a second contact during the flight changes nothing.
        Enter(comb, box);
        EXPECT_EQ(Clear().FloatingCollect_Count, 1);
      }
      // Given back by hand, because a released comb would otherwise still be in flight during the
      // next run.
      Pool().Despawn(comb.gameObject());
    }
  }
}

TEST_F(Honeycomb, ArrivesAtTheGoalPictureOnePointTwoSecondsAfterItsRelease) {
  engine::GameObject& goal = world_->CreateObject("Goal_Img_Port", world_->Find("GameScale"));
  // The depth differs from the comb's on purpose of no check: only x and y of the goal are
  // compared at the end.
  goal.transform().SetPosition({2, 4, -5});
  Clear().Goal_Img_Port = engine::ObjectRef(&goal);
  Boss_Collect& comb = Comb({-1, 1, 0});
  GPD::CURRENT_STATE = GPD::STATE_READY;
  const int before = Scores().Current_Score;
  Enter(comb, Named("Boss_Collect_TriggerBox"));
  // The jump in depth happens inside the contact call, before any frame has run.
  EXPECT_FLOAT_EQ(comb.transform().position().z, -100);
  // The checks follow one clock: 0.15 s while shaking, 0.5 s when grown to 1.5, 1.1 s still in
  // flight, 1.25 s arrived. The last two bracket the 1.2 s flight.
  Advance(0.15);
  EXPECT_NE(comb.transform().localEulerAngles().z, 0) << "it shakes while it grows";
  Advance(0.35);
  EXPECT_NEAR(comb.transform().localScale().x, 1.5f, 0.05f);
  EXPECT_NEAR(comb.transform().localEulerAngles().z, 0, 1e-3) << "four shakes end where they began";
  Advance(0.6);  // 1.1 s
  EXPECT_TRUE(Pool().IsSpawned(comb.gameObject()));
  EXPECT_EQ(Clear().Collect_Count, 2);
  Advance(0.15);
  EXPECT_FALSE(Pool().IsSpawned(comb.gameObject()));
  // The transform can still be read after the despawn, because the pooled object is kept and holds
  // its last position.
  EXPECT_NEAR(comb.transform().position().x, 2, 1e-3);
  EXPECT_NEAR(comb.transform().position().y, 4, 1e-3);
  EXPECT_EQ(Scores().Current_Score - before, 500);
  EXPECT_EQ(Clear().Collect_Count, 1);
  EXPECT_EQ(Clear().FloatingCollect_Count, 0);
  // Ready for its next spawn: on the board again, solid, full size.
  EXPECT_FALSE(comb.isDrop);
  EXPECT_FALSE(comb.circle_Collider->isTrigger());
  EXPECT_FLOAT_EQ(comb.rigidBody->gravityScale(), 1);
  EXPECT_FLOAT_EQ(comb.transform().localScale().x, 1);
}

TEST_F(Honeycomb, AShotThatTouchesItIsLostButAFireballPasses) {
  Boss_Collect& comb = Comb();
  auto& combo = *world_->Find("GamePlay_ComboManager")->GetComponent<GamePlay_ComboManager>();
  // Mode 2 and combo 4 are chosen so that one miss shows in both: the combo falls to 0 and the
  // mode to 1. A miss counted twice would bring the mode to 0.
  combo.current_Combo_Mode = 2;
  combo.current_Combo = 4;
  GPD::CURRENT_STATE = GPD::STATE_SHOOT;

  Bubble& fire = Shot(BT::FireBall);
  Enter(comb, *fire.mCircleCollider2D);
  EXPECT_TRUE(Pool().IsSpawned(fire.gameObject()));
  EXPECT_TRUE(fire.isShoot);
  // The fireball is removed before the second shot, so the two contacts cannot mix.
  Pool().Despawn(fire.gameObject());

  Bubble& shot = Shot(BT::Red_Bubble);
  shot.transform().SetPosition({0.5f, 0.5f, -6});
  TakeSounds();
  Enter(comb, *shot.mCircleCollider2D);
  EXPECT_FALSE(Pool().IsSpawned(shot.gameObject()));
  EXPECT_FALSE(shot.isShoot);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_R"), 1);
  std::vector<std::string> sounds = TakeSounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "wb2_Bubble_Destroy");
  EXPECT_EQ(combo.current_Combo, 0);
  EXPECT_EQ(combo.current_Combo_Mode, 1) << "one lost shot is one miss";
  EXPECT_FALSE(comb.isDrop);
  // By 1.05 s the pop effect's time is over and it is back in the pool.
  Advance(1.05);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Bubble_R"), 0);
}

TEST_F(Honeycomb, RestsOnBoardBubblesOnly) {
  Boss_Collect& comb = Comb();
  Bubble& board = *At(0, 0);
  // Set to trigger first, so that the change to solid on entry is visible; leaving has to undo it,
  // or the bubble would stay solid for everything else.
  board.mCircleCollider2D->SetIsTrigger(true);
  Enter(comb, *board.mCircleCollider2D);
  EXPECT_FALSE(board.mCircleCollider2D->isTrigger()) << "solid under the honeycomb";
  static_cast<engine::Component&>(comb).OnTriggerExit2D(*board.mCircleCollider2D);
  EXPECT_TRUE(board.mCircleCollider2D->isTrigger());

  // A falling bubble is left alone.
  Bubble& falling = *At(1, 0);
  // This flag is what sets the bubble apart from the one above; both are on the board and both
  // start as triggers.
  falling.isDroping = true;
  falling.mCircleCollider2D->SetIsTrigger(true);
  Enter(comb, *falling.mCircleCollider2D);
  EXPECT_TRUE(falling.mCircleCollider2D->isTrigger());
  EXPECT_EQ(Clear().FloatingCollect_Count, 0);
}

TEST_F(Honeycomb, FallsIntoAPotAndFlies) {
  GPD::CURRENT_STATE = GPD::STATE_READY;
  engine::Vec3 pot = world_->Find("Hole_3")->transform().position();
  Boss_Collect& comb = Comb({pot.x, pot.y + 1.5f, 0});
  // A kinematic body would ignore gravity and hang 1.5 above the pot until the three seconds ran
  // out.
  comb.rigidBody->SetIsKinematic(false);
  double t = 0;
  for (; t < 3 && !comb.isDrop; t += 1.0 / 60) world_->Step(1.0 / 60);
  EXPECT_TRUE(comb.isDrop);
  // The loop ends on the frame of the release, well before the 1.2 s flight is over, so the comb
  // is still counted as floating.
  EXPECT_EQ(Clear().FloatingCollect_Count, 1);
}

}  // namespace boss_collect_suite
