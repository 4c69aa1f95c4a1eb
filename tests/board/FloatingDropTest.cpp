/*
 * Runs the floating drop on small boards: a test builds a map, takes the anchor bubble away with
 * Cut, calls ChangeFloatingBubbles and checks what became of the bubbles left hanging. Much of the
 * outcome is read from static GamePlayDatas fields, above all DestroyBubble_Count, which counts
 * bubbles on their way out, and from the goal counters behind Clear(). Start must come first,
 * since it builds the board and resets those statics. Effects that take time, such as landing,
 * scoring and a bee's flight, appear only after world_->Advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "stage/Bee_Bubble.h"
#include "stage/GamePlay_ScoreManager.h"

using namespace board_test;
using GPD = GamePlayDatas;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;

namespace {

// A play scene whose board tests cut the anchor of a cluster and let the floating drop run.
class FloatingDrop : public PlayFixture {
 protected:
  // Builds the board and lets 2.5 seconds of game time pass before the queue, state and counter
  // are reset, so whatever ran during the build cannot leak into the test's numbers. The statics
  // outlive a board, hence the reset on each call.
  void Start(const std::string& map, int controller = 1) {
    BuildMap(map, controller);
    world_->Advance(2.5);
    ClearQueue();
    GPD::CURRENT_STATE = GPD::STATE_READY;
    GPD::DestroyBubble_Count = 0;
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  GamePlay_ScoreManager& Score() { return *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>(); }
  // Gives nullptr both when there is no cell at (x, y) and when the cell is empty, so callers can
  // use it to check that a bubble has left the board.
  static ::Bubble* Live(int x, int y) {
    auto* cell = GPD::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  /// Takes a bubble off the board, as a pop would.
  void Cut(int x, int y) { Destroy().ResetBubble(x, y); }
};

// Row 0 holds (0, 0); (0, 1) hangs from it and (1, 1) from (0, 1).
constexpr const char* kHanging = "N1,0,0,N2/N2,N3";

TEST_F(FloatingDrop, ReleasedBubblesFallIntoThePotsAndTheCounterComesBack) {
  // The pointers are taken before the cut, because the cells no longer lead to the bubbles once
  // these are released.
  Start(kHanging);
  ::Bubble* a = Live(0, 1);
  ::Bubble* b = Live(1, 1);
  ASSERT_TRUE(a && b);
  // Starting from 3 shows that the drop adds to the counter instead of setting it: 3 + 2 released
  // = 5, and back to 3 once both have landed.
  GPD::DestroyBubble_Count = 3;  // a pop sequence still running
  Cut(0, 0);
  EXPECT_TRUE(Destroy().ChangeFloatingBubbles());
  EXPECT_EQ(GPD::DestroyBubble_Count, 5);
  engine::GameObject* dropping = world_->Find("DropingBubble_Set");
  for (::Bubble* f : {a, b}) {
    EXPECT_TRUE(f->isDroping);
    // A position of -1 marks a bubble as off the board, although its object is still spawned and
    // falling.
    EXPECT_EQ(f->PosX, -1);
    EXPECT_EQ(f->PosY, -1);
    EXPECT_EQ(f->CurrentBubbleType, BT::None);
    EXPECT_FALSE(f->isCluster);
    // A solid collider on a non-kinematic body lets physics move the bubble and lets it hit things
    // on the way down.
    EXPECT_FALSE(f->mCircleCollider2D->isTrigger());
    EXPECT_FLOAT_EQ(f->mCircleCollider2D->radius(), ::Bubble::kFallingRadius);
    EXPECT_FALSE(f->Bubble_rigidbody2D->isKinematic());
    EXPECT_EQ(f->transform().parent(), &dropping->transform());
  }
  EXPECT_EQ(Live(0, 1), nullptr);
  EXPECT_EQ(Live(1, 1), nullptr);
  EXPECT_NE(Live(3, 0), nullptr) << "row 0 stays";
  EXPECT_TRUE(Destroy().floatingBubbleList.empty());

  // A second call finds nothing more and changes nothing.
  EXPECT_FALSE(Destroy().ChangeFloatingBubbles());
  EXPECT_EQ(GPD::DestroyBubble_Count, 5);

  // Four seconds are enough for both bubbles to land, go back to the pool and take their own
  // counts off again.
  world_->Advance(4.0);
  EXPECT_EQ(GPD::DestroyBubble_Count, 3);
  EXPECT_FALSE(Pool().IsSpawned(a->gameObject()));
  EXPECT_FALSE(Pool().IsSpawned(b->gameObject()));
  // A lower bound: the two landings together must bring at least 700 points.
  EXPECT_GE(Score().Current_Score, 2 * 350);
}

// What a floating bubble does by its kinds: falls, frees its bee, leaves, or stays.
TEST_F(FloatingDrop, FloatingKindsTable) {
  // The kind alone does not decide. A None kind with marker O47 and a kept Red_Bubble falls, while
  // None in all three fields stays. For Spider_Arround the kept kind decides: Q2 frees a bee, D1
  // just leaves.
  enum Outcome { Falls, FreesBee, Leaves, Stays };
  struct Case {
    const char* name;
    BT kind;
    OT marker;
    BT kept;
    Outcome outcome;
  } cases[] = {
      {"colour", BT::Yellow_Bubble, OT::None, BT::None, Falls},
      {"bomb", BT::M1, OT::M1, BT::None, Falls},
      {"feather", BT::FeatherBall, OT::None, BT::None, Falls},
      {"stone", BT::O43, OT::O43, BT::None, Falls},
      {"spider", BT::Spider, OT::None, BT::None, Falls},
      {"larva", BT::Larva, OT::None, BT::None, Falls},
      {"ice", BT::None, OT::O47, BT::Red_Bubble, Falls},
      {"crystal", BT::O48, OT::O48, BT::None, Falls},
      {"bee Q1", BT::Q1, OT::None, BT::None, FreesBee},
      {"bee Q4", BT::Q4, OT::None, BT::None, FreesBee},
      {"honey-chip ring", BT::D1, OT::None, BT::None, Leaves},
      {"webbed bee", BT::Spider_Arround, OT::None, BT::Q2, FreesBee},
      {"webbed ring cell", BT::Spider_Arround, OT::None, BT::D1, Leaves},
      {"unknown code", BT::None, OT::None, BT::None, Stays},
      {"plug", BT::P1, OT::None, BT::None, Stays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new board, so counters and bubbles of the row before do not carry over. The
    // bubble at (0, 1) then has its kinds overwritten directly, which allows combinations without
    // a map code for each.
    Start("N1/N2:O1");
    ::Bubble* f = Live(0, 1);
    ASSERT_TRUE(f);
    f->CurrentBubbleType = c.kind;
    f->CurrentObstacleType = c.marker;
    f->BeforeBubbleType = c.kept;
    // The bee rows need a goal object before the cut. The kind is assigned again after
    // SetBubbleImg, so that the drop sees the row's kind whatever that call left there.
    if (c.outcome == FreesBee) {
      f->CurrentCollectType = Define_GamePlay::CollectType::Q1;
      f->SetBubbleImg();
      f->CurrentBubbleType = c.kind;
    }
    // Read before the drop, since the bubble goes back to the pool while its goal object flies on.
    // Rows without a bee may have none, so only the FreesBee case requires it.
    engine::GameObject* goal = f->Bee_Anim_Goal.get();
    Clear().BeforeCollect_Count = 4;
    Clear().FloatingCollect_Count = 0;
    Cut(0, 0);
    // True means that something floating was found, not that it fell: the Stays rows expect true
    // as well.
    EXPECT_TRUE(Destroy().ChangeFloatingBubbles());
    switch (c.outcome) {
      case Falls:
        EXPECT_TRUE(f->isDroping);
        EXPECT_EQ(GPD::DestroyBubble_Count, 1);
        break;
      case FreesBee:
        ASSERT_TRUE(goal);
        EXPECT_TRUE(goal->activeSelf());
        // The goal object must have no parent, so it is not tied to the bubble that returns to the
        // pool.
        EXPECT_EQ(goal->transform().parent(), nullptr);
        EXPECT_NE(goal->GetComponent<Bee_Bubble>(), nullptr);
        EXPECT_EQ(Clear().BeforeCollect_Count, 3);
        EXPECT_EQ(Clear().FloatingCollect_Count, 1);
        // A freed bee's bubble must also meet the checks for Leaves: it is despawned at once, its
        // cell is empty and nothing is left in DestroyBubble_Count, as only the goal object is
        // still moving.
        [[fallthrough]];
      case Leaves:
        EXPECT_FALSE(f->isDroping);
        EXPECT_FALSE(Pool().IsSpawned(f->gameObject()));
        EXPECT_EQ(Live(0, 1), nullptr);
        EXPECT_EQ(GPD::DestroyBubble_Count, 0);
        break;
      case Stays:
        EXPECT_EQ(Live(0, 1), f);
        EXPECT_FALSE(f->isDroping);
        EXPECT_EQ(GPD::DestroyBubble_Count, 0) << "a bubble that stays is not on its way out";
        break;
    }
    if (c.outcome != FreesBee) {
      EXPECT_EQ(Clear().FloatingCollect_Count, 0);
    }
  }
}

TEST_F(FloatingDrop, FreedBeeArrivesAtTheGoalAfterItsFlight) {
  Start("N1/R1:Q1,N2", GPD::GameMode_Collect);
  ::Bubble* bee = Live(0, 1);
  ASSERT_TRUE(bee && bee->CurrentBubbleType == BT::Q1);
  engine::GameObject* goal = bee->Bee_Anim_Goal.get();
  ASSERT_TRUE(goal);
  // The two goal counters move at different times: BeforeCollect_Count drops on release,
  // Collect_Count only on arrival. FloatingCollect_Count is 1 in between.
  const int collect = Clear().Collect_Count;
  const int before = Clear().BeforeCollect_Count;
  Cut(0, 0);
  ASSERT_TRUE(Destroy().ChangeFloatingBubbles());
  EXPECT_EQ(Clear().BeforeCollect_Count, before - 1);
  EXPECT_EQ(Clear().FloatingCollect_Count, 1);
  EXPECT_EQ(GPD::DestroyBubble_Count, 1) << "the colour bubble beside it falls";
  // The two steps bracket the flight time: the bee is still spawned after 1.7 seconds and must
  // have arrived by 1.9. A change to the flight's length has to keep within these or adjust them.
  world_->Advance(1.7);
  EXPECT_TRUE(Pool().IsSpawned(*goal)) << "still on its way";
  EXPECT_EQ(Clear().Collect_Count, collect);
  world_->Advance(0.2);
  EXPECT_FALSE(Pool().IsSpawned(*goal));
  EXPECT_EQ(Clear().FloatingCollect_Count, 0);
  EXPECT_EQ(Clear().Collect_Count, collect - 1);
  EXPECT_GE(Score().Current_Score, 500);
}

// A reset bubble still referenced by a cell is found floating: its own count comes off, the counter of
// the bubbles still falling stays, and the cell is cleaned.
TEST_F(FloatingDrop, StaleEntryTakesOffItsOwnCountOnly) {
  Start(kHanging);
  ::Bubble* stale = Live(1, 1);
  // Only the position is reset and the cell keeps its reference, which creates the mismatch under
  // test.
  stale->PosX = stale->PosY = -1;
  GPD::DestroyBubble_Count = 4;
  Cut(0, 0);
  EXPECT_TRUE(Destroy().ChangeFloatingBubbles());
  // Both hanging bubbles are found, but the stale one must leave no net change: 4 + 2 - 1 = 5.
  // Clearing the whole counter would lose the 4 still falling.
  EXPECT_EQ(GPD::DestroyBubble_Count, 5) << "4 falling + the one released";
  EXPECT_EQ(Live(1, 1), nullptr);
  EXPECT_FALSE(Pool().IsSpawned(stale->gameObject()));
}

TEST_F(FloatingDrop, HoneyChipRingFallsEvenWhileHeld) {
  Start(kHanging);
  // Nothing is cut in this test: the ring cell still has its neighbour at (0, 0) and must fall
  // because it is in HoneychipList, not because it floats.
  GPD::GameMode = GPD::GameMode_HoneyChip;
  // (0, 0) stands for the chip that holds the ring cell (0, 1); (1, 1) hangs only from (0, 1).
  Setter().HoneyChip_Obj_List = {engine::Ref<::Bubble>(Live(0, 0))};
  ::Bubble* ring = Live(0, 1);
  ::Bubble* after = Live(1, 1);
  Destroy().HoneychipList = {engine::Ref<::Bubble>(ring), engine::Ref<::Bubble>(Live(3, 0))};
  Live(3, 0)->PosX = -1;  // an entry already off the board is skipped
  EXPECT_TRUE(Destroy().ChangeFloatingBubbles());
  EXPECT_TRUE(ring->isDroping);
  EXPECT_TRUE(after->isDroping) << "the search runs after the ring";
  // The ring and the bubble below it make 2; the skipped entry at (3, 0) must not be counted.
  EXPECT_EQ(GPD::DestroyBubble_Count, 2);
  EXPECT_TRUE(Destroy().HoneychipList.empty());
  EXPECT_FALSE(Live(0, 0)->isDroping);
}

TEST_F(FloatingDrop, EndlessGoalItemsDropByTheFloatingCount) {
  Start(kHanging);
  GPD::GameMode = GPD::GameMode_Endless;
  Clear().BeforeCollect_Count = 10;
  Cut(0, 0);
  EXPECT_TRUE(Destroy().ChangeFloatingBubbles());
  // The two hanging bubbles take the goal from 10 to 8 at release, without any time passing and
  // without either being a bee.
  EXPECT_EQ(Clear().BeforeCollect_Count, 8);
}

}  // namespace
