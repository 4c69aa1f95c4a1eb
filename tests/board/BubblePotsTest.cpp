#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GameUtils.h"
#include "board/PotSceneSteps.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "stage/Boss_Collect.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/PotCover_Collision.h"

using namespace board_test;
using GPD = GamePlayDatas;

namespace {

// A play scene on a small board with the real pot row; the tests drop bubbles of their own.
class BubblePots : public PlayFixture {
 protected:
  void Start(const std::string& map = "N1", int controller = 1, const std::string& pot = "") {
    Stage s;
    s.map = map;
    s.controller = controller;
    s.pot = pot;
    Build(s);
    world_->Advance(2.5);
    ClearQueue();
    GPD::CURRENT_STATE = GPD::STATE_READY;
    GPD::DestroyBubble_Count = 0;
    TakeSounds();
  }
  engine::GameObject& Row(const std::string& name) {
    return world_->Find("Pot_Set")->transform().Find(name)->gameObject();
  }
  engine::Collider2D& ColliderOf(const std::string& name) { return *Row(name).GetComponent<engine::Collider2D>(); }
  GamePlay_ScoreManager& Score() { return *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>(); }
  GamePlay_ComboManager& Combo() { return *world_->Find("GamePlay_ComboManager")->GetComponent<GamePlay_ComboManager>(); }
  /// A plain bubble falling from a world point, counted on the pop counter as the floating drop does.
  ::Bubble& Falling(engine::Vec3 at = {0, 0, 0}) {
    engine::GameObject& holder = *world_->Find("DropingBubble_Set");
    ::Bubble& b = *Pool().Spawn("Green_Bubble", &holder.transform())->GetComponent<::Bubble>();
    b.transform().SetPosition(at);
    b.CurrentBubbleType = Define_GamePlay::BubbleType::None;
    b.mCircleCollider2D->SetIsTrigger(false);
    b.mCircleCollider2D->SetRadius(::Bubble::kFallingRadius);
    b.Bubble_rigidbody2D->SetIsKinematic(false);
    b.isDroping = true;
    GPD::DestroyBubble_Count += 1;
    return b;
  }
  static void Touch(::Bubble& b, engine::Collider2D& other) {
    static_cast<engine::Component&>(b).OnTriggerEnter2D(other);
  }
  static void Hit(::Bubble& b, engine::Collider2D& other) {
    engine::Collision2D c;
    c.collider = &other;
    c.ownCollider = b.mCircleCollider2D;
    static_cast<engine::Component&>(b).OnCollisionEnter2D(c);
  }
};

TEST_F(BubblePots, PotKindComboAndAcornsGiveThePoints) {
  using PT = Define_GamePlay::PlugType;
  using CT = Define_GamePlay::CollectType;
  using HT = Define_GamePlay::HoneyChipType;
  struct Case {
    int pot;
    std::vector<const char*> acorns;
    int combo;
    PT plug;
    CT collect;
    HT chip;
    int points;
  } cases[] = {
      {1, {}, 0, PT::None, CT::None, HT::None, 350},
      {3, {}, 0, PT::None, CT::None, HT::None, 1100},
      {2, {}, 6, PT::None, CT::None, HT::None, 600},
      {4, {}, 7, PT::None, CT::None, HT::None, 1100},
      {5, {}, 10, PT::None, CT::None, HT::None, 850},
      {5, {}, 11, PT::None, CT::None, HT::None, 1350},
      {1, {"Bonus_1", "Bonus_2"}, 0, PT::None, CT::None, HT::None, 850},
      {3, {"Bonus_5", "Bonus_4"}, 0, PT::None, CT::None, HT::None, 1600},
      {3, {"Bonus_2", "Bonus_4", "Bonus_2"}, 0, PT::None, CT::None, HT::None, 3700},  // 2700 + 1000, capped
      {3, {"Bonus_1", "Bonus_2", "Bonus_4"}, 11, PT::None, CT::None, HT::None, 3700},  // 1800 + 2000
      {1, {"Bonus_2", "Bonus_2"}, 0, PT::P1, CT::None, HT::None, 750},
      {3, {}, 11, PT::None, CT::Q1, HT::None, 1500},
      {2, {"Bonus_1"}, 0, PT::None, CT::None, HT::T1, 1000},
  };
  Start();
  for (int pot : {1, 2, 4, 5}) Row("Bonus_" + std::to_string(pot)).SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE("pot " + std::to_string(c.pot) + " combo " + std::to_string(c.combo));
    Combo().current_Combo = c.combo;
    ::Bubble& b = Falling();
    b.CurrentPlugType = c.plug;
    b.CurrentCollectType = c.collect;
    b.CurrentHoneyChipType = c.chip;
    for (const char* acorn : c.acorns) {
      Hit(b, ColliderOf(acorn));
      EXPECT_TRUE(b.isDroping) << "an acorn does not stop the fall";
    }
    const int before = Score().Current_Score;
    Touch(b, ColliderOf("Hole_" + std::to_string(c.pot)));
    EXPECT_EQ(Score().Current_Score - before, c.points);
    EXPECT_FALSE(Pool().IsSpawned(b.gameObject()));
    EXPECT_EQ(b.bubble_Score, b.STANDARD_SCORE);
    EXPECT_EQ(b.mCircleCollider2D->radius(), ::Bubble::kLandedRadius);
    EXPECT_TRUE(b.mCircleCollider2D->isTrigger());
    EXPECT_TRUE(b.Bubble_rigidbody2D->isKinematic());
    EXPECT_EQ(GPD::DestroyBubble_Count, 0);
    b.CurrentPlugType = PT::None;
    b.CurrentCollectType = CT::None;
    b.CurrentHoneyChipType = HT::None;
  }
}

TEST_F(BubblePots, AcornSoundsAndContactsThatEndTheFall) {
  Start();
  for (int pot : {1, 2, 4, 5}) Row("Bonus_" + std::to_string(pot)).SetActive(true);
  ::Bubble& b = Falling();
  for (const char* acorn : {"Bonus_1", "Bonus_5", "Bonus_2", "Bonus_4"}) Hit(b, ColliderOf(acorn));
  EXPECT_EQ(b.bubble_Score, 100 * 2 * 2 * 3 * 3);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_acorn_1", "wb2_acorn_2", "wb2_acorn_3", "wb2_acorn_4"}));
  Touch(b, ColliderOf("Hole_3"));
  // Its 3,600 points pass the stage's default three-star score: the star sound follows.
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_IntoPot", "wb2_Get_Star"}));

  // The floor and the catching wall end the fall without points; another body only sounds.
  for (const char* end : {"Bottom_Wall", "Emergency_Wall", "Emergency_Wall_Left"}) {
    SCOPED_TRACE(end);
    ::Bubble& f = Falling();
    f.bubble_Score = 300;
    Hit(f, *Falling().mCircleCollider2D);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_Bubble_Collision"});
    const int before = Score().Current_Score;
    Hit(f, ColliderOf(end));
    EXPECT_EQ(Score().Current_Score, before);
    EXPECT_FALSE(Pool().IsSpawned(f.gameObject()));
    EXPECT_EQ(f.bubble_Score, f.STANDARD_SCORE);
    EXPECT_EQ(GPD::DestroyBubble_Count, 1);  // the other falling bubble
    GPD::DestroyBubble_Count = 0;
  }

  // A bubble that is neither falling nor a last bubble ignores every contact.
  ::Bubble& still = *Pool().Spawn("Green_Bubble")->GetComponent<::Bubble>();
  GPD::DestroyBubble_Count = 1;
  Touch(still, ColliderOf("Hole_3"));
  Hit(still, ColliderOf("Bottom_Wall"));
  EXPECT_TRUE(Pool().IsSpawned(still.gameObject()));
  EXPECT_EQ(GPD::DestroyBubble_Count, 1);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(BubblePots, LastBubblesScoreWithoutTouchingThePopCounter) {
  Start();
  ::Bubble& b = Falling();
  b.isDroping = false;
  b.isLastBubble = true;
  GPD::DestroyBubble_Count = 4;
  Touch(b, ColliderOf("Hole_2"));
  EXPECT_EQ(Score().Current_Score, 600);
  EXPECT_EQ(GPD::DestroyBubble_Count, 4);
  EXPECT_FALSE(b.isLastBubble);
  EXPECT_FALSE(Pool().IsSpawned(b.gameObject()));

  ::Bubble& d = Falling();
  d.isLastDropBubble = true;
  GPD::DestroyBubble_Count = 4;
  Hit(d, ColliderOf("Bottom_Wall"));
  EXPECT_EQ(GPD::DestroyBubble_Count, 4);
  EXPECT_FALSE(d.isLastDropBubble);
}

// Endless targets "2" and "4" (goal 5): pots count for the goal or raise BeforeCollect_Count.
TEST_F(BubblePots, EndlessPotsCountForTheGoal) {
  Start("N1", GPD::GameMode_Endless, "P2,5:P4");
  ASSERT_EQ(Clear().Collect_Hole, (std::vector<std::string>{"2", "4"}));
  struct Case {
    int pot;
    int collect, before;
  } cases[] = {{2, 4, 5}, {4, 3, 5}, {3, 3, 6}, {1, 3, 6}};
  Clear().Collect_Count = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pot);
    Clear().BeforeCollect_Count = 5;
    GPD::DestroyBubble_Count = 2;  // another one still falls
    ::Bubble& b = Falling();
    Touch(b, ColliderOf("Hole_" + std::to_string(c.pot)));
    EXPECT_EQ(Clear().Collect_Count, c.collect);
    EXPECT_EQ(Clear().BeforeCollect_Count, c.before);
    EXPECT_EQ(Clear().ClearCondition_current, Clear().ClearCondition_total - c.collect);
  }
  // The floor gives the goal item back to the board.
  Clear().BeforeCollect_Count = 3;
  GPD::DestroyBubble_Count = 1;
  Hit(Falling(), ColliderOf("Bottom_Wall"));
  EXPECT_EQ(Clear().BeforeCollect_Count, 4);
  // Eaten on the way (pot 100): no target matches.
  Falling().CheckEndlessBubbleCount(100);
  EXPECT_EQ(Clear().BeforeCollect_Count, 5);
}

// The winning bubble of an Endless stage counts for the goal before the goal manager re-checks, in
// every pot: the last check sees the goal reached (BeforeCollect_Count follows Collect_Count to 0).
TEST_F(BubblePots, EndlessWinningBubbleCountsFirstInEveryPot) {
  for (int pot = 1; pot <= 5; ++pot) {
    SCOPED_TRACE(pot);
    Start("N1", GPD::GameMode_Endless, "P" + std::to_string(pot) + ",1");
    ASSERT_EQ(Clear().Collect_Count, 1);
    Touch(Falling(), ColliderOf("Hole_" + std::to_string(pot)));
    EXPECT_EQ(Clear().Collect_Count, 0);
    EXPECT_EQ(Clear().BeforeCollect_Count, 0);
    EXPECT_EQ(GPD::DestroyBubble_Count, 0);
  }
}

TEST_F(BubblePots, EndlessWithoutTargetsCountsEveryPot) {
  Start("N1", GPD::GameMode_Endless);
  Clear().Collect_Hole.clear();
  Clear().Collect_Count = 3;
  Clear().ClearCondition_total = 3;
  GPD::DestroyBubble_Count = 1;
  Falling().CheckEndlessBubbleCount(3);
  EXPECT_EQ(Clear().Collect_Count, 2);
  EXPECT_EQ(Clear().ClearCondition_current, 1);
}

// Bubbles dropped from every column of both row kinds, with every acorn and cover shown, all reach a
// pot or the floor: nothing in the pot row holds a falling bubble up.
TEST_F(BubblePots, NothingHoldsAFallingBubbleUp) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "acorns and covers shown" : "open pots");
    Start();
    for (int pot : {1, 2, 4, 5}) {
      Row("Bonus_" + std::to_string(pot)).SetActive(shown);
      Row("Pot_Cover_" + std::to_string(pot)).SetActive(shown);
    }
    std::vector<::Bubble*> dropped;
    engine::Vec3 board = world_->Find("Bubble_Board")->transform().position();
    for (int row : {0, 1})
      for (int x = 0; x < 12; ++x) {
        engine::Vec3 p = GameUtils::GetPosXY(x, row);
        dropped.push_back(&Falling({board.x + p.x, -1.0f - 0.3f * row, 0}));
      }
    const int before = Score().Current_Score;
    world_->Advance(8.0);
    EXPECT_EQ(GPD::DestroyBubble_Count, 0);
    for (::Bubble* b : dropped) EXPECT_FALSE(Pool().IsSpawned(b->gameObject())) << b->transform().position().x;
    // With every outer pot covered, the bubbles slide into the middle pot: plain 100 + 1000 each, more
    // after an acorn.
    if (shown) {
      EXPECT_GE(Score().Current_Score - before, 24 * 1100);
      for (::Bubble* b : dropped) EXPECT_LT(std::fabs(b->transform().position().x), 0.64f + 0.13f);
    }
  }
}

TEST_F(BubblePots, CoverFlashesOnceAndIsRestoredWhenSwitchedBackOn) {
  Start();
  engine::GameObject& cover = Row("Pot_Cover_1");
  cover.SetActive(true);
  auto& flash = *cover.GetComponent<PotCover_Collision>();
  engine::Transform& picture = flash.Default_PotCover.get()->transform();
  const float x = picture.localPosition().x;
  engine::Collision2D hit;
  hit.collider = Falling().mCircleCollider2D;
  static_cast<engine::Component&>(flash).OnCollisionEnter2D(hit);
  world_->Advance(0.1);
  static_cast<engine::Component&>(flash).OnCollisionEnter2D(hit);
  EXPECT_TRUE(flash.Collision_PotCover.get()->activeSelf());
  EXPECT_FLOAT_EQ(picture.localPosition().x, x - 1000);
  world_->Advance(0.25);
  EXPECT_FALSE(flash.isCollision);
  EXPECT_FALSE(flash.Collision_PotCover.get()->activeSelf());
  EXPECT_FLOAT_EQ(picture.localPosition().x, x);

  // A body without a bubble does not flash it.
  engine::Collision2D wall;
  wall.collider = &ColliderOf("Bottom_Wall");
  static_cast<engine::Component&>(flash).OnCollisionEnter2D(wall);
  EXPECT_FALSE(flash.isCollision);

  // Hidden during a flash (the combo drops or the scene switches off) and shown again: back in place.
  static_cast<engine::Component&>(flash).OnCollisionEnter2D(hit);
  cover.SetActive(false);
  world_->Advance(0.5);
  cover.SetActive(true);
  EXPECT_FALSE(flash.isCollision);
  EXPECT_FALSE(flash.Collision_PotCover.get()->activeSelf());
  EXPECT_FLOAT_EQ(picture.localPosition().x, x);
}

TEST_F(BubblePots, FallingBubbleLeavingAHoneycombBecomesSolid) {
  Start();
  ::Bubble& b = Falling();
  engine::GameObject& comb = *Pool().Spawn("Boss_Collect");
  if (!comb.GetComponent<Boss_Collect>()) comb.AddComponent<Boss_Collect>();
  b.mCircleCollider2D->SetIsTrigger(true);
  static_cast<engine::Component&>(b).OnTriggerExit2D(*comb.GetComponent<engine::Collider2D>());
  EXPECT_FALSE(b.mCircleCollider2D->isTrigger());
}

}  // namespace
