/*
 * Tests how the board's holder, the Bubble_Set object, scrolls when a level starts and after a
 * turn, and how an endless board refills itself. A typical test builds a text map, sets the
 * holder's height and the global state by hand, calls SetBubblePositionTop, then steps the world.
 * CURRENT_STATE is read right after the call and again 1.3 seconds later, because a running scroll
 * holds STATE_SCROLLING until it ends. The banner override and the GamePlayDatas fields are
 * global, so they carry over from one case to the next unless they are set again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_BubbleSetterScroll.h"
#include "board/GameUtils.h"
#include "board/GamePlay_ShootManager.h"
#include "engine/Log.h"

using namespace board_test;
using GPD = GamePlayDatas;
using HCT = Define_GamePlay::HoneyChipType;

namespace scroll_suite {

// A map of `rows` rows, each holding two plain bubbles ("N1,N2"); the lowest row is rows - 1.
std::string Rows(int rows, const std::string& lastRow = "") {
  // With 3 rows and no lastRow the map is N1,N2/N1,N2/N1,N2. A given lastRow replaces the final
  // row, so the row count stays the same.
  std::string map;
  for (int y = 0; y < rows; ++y) map += (y ? "/" : "") + std::string(y == rows - 1 && !lastRow.empty() ? lastRow : "N1,N2");
  return map;
}

class BoardScroll : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // The scene's own stage managers serve (no stand-ins of the same names beside them).
  }
  void TearDown() override {
    // The override outlives the fixture object. Clearing it here also covers a test that stopped
    // early at a failed ASSERT.
    BoardScrollHooks::bannerShowing.reset();
    PlayFixture::TearDown();
  }
  void Advance(double seconds) {
    // 2.5 seconds is about 150 steps. The sum is a rounded double and can add one step, so no
    // check should depend on the exact frame in which a scroll ends.
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  /// Builds the map and lets the start scroll end.
  /// Builds a stage with a goal of 5 (a stage without a goal would end at once) and lets it settle.
  void Start(const std::string& map, int controller = 1) {
    BuildWithGoal(map, controller);
    // Long enough for the one-second wait and the scroll after it: the start-scroll test finds the
    // board ready after 0.5 + 0.6 + 1.3 = 2.4 seconds.
    Advance(2.5);
  }
  // Steps no time, so a caller can still observe the wait before the start scroll.
  void BuildWithGoal(const std::string& map, int controller = 1) {
    Stage s;
    s.map = map;
    s.controller = controller;
    s.pot = "5";
    Build(s);
  }
  engine::Transform& Holder() { return world_->Find("Bubble_Set")->transform(); }
  float HolderY() { return Holder().localPosition().y; }
  void PutHolderAt(float y) { Holder().SetLocalPosition({0, y, 0}); }
  // Gives nullptr both for a null cell pointer and for a cell whose reference is empty, so callers
  // need a single check.
  Bubble* Live(int x, int y) {
    auto* cell = GPD::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  // Removes a row without a shot or a pop. The object goes back to the pool and its cell is
  // emptied; without the second step the grid would still name a pooled object.
  void RemoveRow(int y) {
    for (int x = 0; x < GPD::Bubble_Tile.width(); ++x)
      if (Bubble* b = Live(x, y)) {
        Pool().Despawn(b->gameObject());
        GPD::Bubble_Tile.At(x, y)->reset();
      }
  }
};

// Each further row raises the target by 0.45, which keeps the lowest row at the same height:
// 0.3075 for row 9, 0.7575 for row 10.
TEST_F(BoardScroll, TargetPutsTheLowestRowAtOneHeight) {
  EXPECT_NEAR(GamePlay_BubbleSetter::ScrollTarget(9), 0.3075f, 1e-5f);
  EXPECT_NEAR(GamePlay_BubbleSetter::ScrollTarget(10), 0.7575f, 1e-5f);
  EXPECT_NEAR(GamePlay_BubbleSetter::ScrollTarget(17) - GamePlay_BubbleSetter::ScrollTarget(16), 0.45f, 1e-5f);
}

// At 0.5 s the board still waits, at 1.1 s it scrolls but is still at depth 100, and by 2.4 s it
// is ready at depth 0.
TEST_F(BoardScroll, StartScrollWaitsASecondAtDepth100ThenSettlesAndReadies) {
  BuildWithGoal(Rows(10));  // lowest row 9
  Advance(0.5);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_START);
  EXPECT_EQ(Holder().localPosition(), (engine::Vec3{0, 0, 100}));
  Advance(0.6);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_STARTSCROLLING);
  EXPECT_FLOAT_EQ(Holder().localPosition().z, 100);
  Advance(1.3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_NEAR(HolderY(), 0.3075f, 1e-4f);
  EXPECT_FLOAT_EQ(Holder().localPosition().z, 0);
}

// The lowest row is 3. Going down 0.45 a row from row 9 would give -2.3925, but a short board has
// a fixed rest, here -0.45 for the banner.
TEST_F(BoardScroll, StartScrollOfAShortBoardRestsLowerUnderABanner) {
  BoardScrollHooks::bannerShowing = true;
  Start(Rows(4));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_NEAR(HolderY(), -0.45f, 1e-4f);
}

TEST_F(BoardScroll, TurnScrollMovesOnlyOutsideTheDeadBand) {
  // The band is measured from the target: 0.31 is 0.0025 away from 0.3075 and stays, while 0.0 is
  // 0.3075 away, just over 0.3, and moves. A lowest row of 8 or less uses the short-board target,
  // 0 or, under a banner, -0.45.
  struct Case {
    const char* what;
    int rows;  // the lowest row is rows - 1 (0: an empty board)
    bool banner;
    float from;
    bool moves;
    float to;
  } cases[] = {
      {"lowest row 9, holder within 0.3 of 0.3075", 10, false, 0.31f, false, 0.31f},
      {"lowest row 10, target 0.7575", 11, false, 0.31f, true, 0.7575f},
      {"lowest row 9, holder just outside the band", 10, false, 0.0f, true, 0.3075f},
      {"short board at its rest", 9, false, 0.0f, false, 0.0f},
      {"short board lowered under a banner", 9, true, 0.0f, true, -0.45f},
      {"short board already lowered under a banner", 9, true, -0.45f, false, -0.45f},
      {"short board raised back once the banner is gone", 9, false, -0.45f, true, 0.0f},
      {"empty board rests at the short-board target", 0, true, 0.0f, true, -0.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.rows ? Rows(c.rows) : "0");
    // Set after Start, so the start scroll ran without the override and only the turn scroll sees
    // it.
    BoardScrollHooks::bannerShowing = c.banner;
    PutHolderAt(c.from);
    // SHOOT is neither of the two expected results, so the next check proves that the call itself
    // changed the state. Without a move, READY is set within the same call.
    GPD::CURRENT_STATE = GPD::STATE_SHOOT;
    Setter().SetBubblePositionTop();
    EXPECT_EQ(GPD::CURRENT_STATE, c.moves ? GPD::STATE_SCROLLING : GPD::STATE_READY);
    Advance(1.3);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);  // the hub ran after the scroll
    EXPECT_NEAR(HolderY(), c.to, 1e-4f);
    BoardScrollHooks::bannerShowing.reset();
  }
}

TEST_F(BoardScroll, TurnScrollOfAnEndedLevelKeepsItsState) {
  Start(Rows(11));
  // The target for lowest row 10 is 0.7575, well outside the band, so the holder must move
  // although the state stays FAILED.
  PutHolderAt(0);
  GPD::CURRENT_STATE = GPD::STATE_FAILED;
  Setter().SetBubblePositionTop();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_FAILED);
  Advance(1.3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_FAILED);
  EXPECT_NEAR(HolderY(), 0.7575f, 1e-4f);
}

// Honey-chip boards: rows 0-9 plain, row 10 holding the chip at column 5 (and, in one case, a second chip
// at column 8 of the same row).
TEST_F(BoardScroll, HoneyChipBoardScrollsOnlyForATurningFreeChip) {
  struct Case {
    const char* lastRow;
    bool lastInPlay;
    bool moves;
    bool turns;  // a T3 chip in play holds the state while it turns (the hub's rotation)
  } cases[] = {
      {"0,0,0,0,0,R1:T1", true, true, false},
      {"0,0,0,0,0,R1:T2", true, false, false},
      {"0,0,0,0,0,R1:T3", true, false, true},
      // A last chip not yet in play is put in play with the T1/T3 chips of its row, and the board moves.
      {"0,0,0,0,0,R1:T3,0,0,R1:T2", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastRow);
    Start(Rows(11, c.lastRow), GPD::GameMode_HoneyChip);
    auto& chips = Setter().HoneyChip_Obj_List;
    ASSERT_FALSE(chips.empty());
    // Clears the flag on every chip first, so the last chip alone decides the case. In the
    // two-chip row that is the T2 at column 8, because the list follows map order.
    for (auto& chip : chips) chip.get()->isHoneyChipInActive = false;
    chips.back().get()->isHoneyChipInActive = c.lastInPlay;
    BoardScrollHooks::bannerShowing = true;  // ignored by a honey-chip board
    PutHolderAt(0);
    GPD::CURRENT_STATE = GPD::STATE_SHOOT;
    Setter().SetBubblePositionTop();
    EXPECT_EQ(GPD::CURRENT_STATE, c.moves || c.turns ? GPD::STATE_SCROLLING : GPD::STATE_READY);
    Advance(1.3);
    // A scroll and a turn both hold STATE_SCROLLING; the holder's height tells them apart, since a
    // turn leaves it at 0.
    EXPECT_NEAR(HolderY(), c.moves ? 0.7575f : 0.0f, 1e-4f);
    if (c.turns) {
      EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    }
    if (!c.lastInPlay) {
      EXPECT_TRUE(chips.back().get()->isHoneyChipInActive);
      Bubble* sameRow = Live(5, 10);
      ASSERT_NE(sameRow, nullptr);
      EXPECT_EQ(sameRow->CurrentHoneyChipType, HCT::T3);
      EXPECT_TRUE(sameRow->isHoneyChipInActive);
    }
  }
}

TEST_F(BoardScroll, HoneyChipBoardRestsAtZeroWhateverTheBanner) {
  Start(Rows(4, "0,0,0,0,0,R1:T1"), GPD::GameMode_HoneyChip);
  BoardScrollHooks::bannerShowing = true;
  // The holder already stands at the expected rest, so a banner that was wrongly applied would
  // show as a move to -0.45.
  PutHolderAt(0);
  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  Setter().SetBubblePositionTop();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_FLOAT_EQ(HolderY(), 0);
}

TEST_F(BoardScroll, EndlessRefillInsertsTheLayoutAboveTheRemainingRows) {
  Start(Rows(10), GPD::GameMode_Endless);
  GamePlay_BubbleSetter& s = Setter();
  EXPECT_EQ(s.GetMakeLastPos(), 9);
  ASSERT_EQ(s.FirstLineCount, 9);
  RemoveRow(9);
  RemoveRow(8);  // the lowest row is now 7
  std::vector<std::pair<engine::Ref<Bubble>, engine::Vec3>> kept;
  // World positions must be taken before the refill, which changes both the holder's height and
  // each bubble's local position.
  for (int y = 0; y <= 7; ++y)
    for (int x = 0; x < 2; ++x) kept.emplace_back(Live(x, y), Live(x, y)->transform().position());
  const float before = HolderY();

  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  s.SetBubblePositionTop();

  // Ten inserted rows push the old ones down by 10 x 0.45 = 4.5 inside the holder, and raising the
  // holder by the same amount cancels that on screen.
  EXPECT_NEAR(HolderY(), before + 4.5f, 1e-4f);
  EXPECT_FLOAT_EQ(Holder().localPosition().z, 0);
  for (auto& [ref, world] : kept) {
    Bubble* b = ref.get();
    ASSERT_NE(b, nullptr);
    // Old rows 0 to 7 become rows 10 to 17.
    EXPECT_GE(b->PosY, 10);
    EXPECT_LE(b->PosY, 17);
    EXPECT_EQ(Live(b->PosX, b->PosY), b);
    EXPECT_EQ(&b->transform().parent()->gameObject(), s.Bubbles_Transform.get());
    EXPECT_NEAR((b->transform().position() - world).Magnitude(), 0.0f, 1e-4f) << "moved on screen";
    EXPECT_NEAR(b->transform().localPosition().y, GameUtils::GetPosXY(b->PosX, b->PosY).y, 1e-4f);
  }
  for (int y = 0; y <= 9; ++y)
    for (int x = 0; x < 2; ++x) {
      Bubble* b = Live(x, y);
      ASSERT_NE(b, nullptr) << x << "," << y;
      // The new rows are compared with the stored layout rather than with the map text.
      EXPECT_EQ(b->CurrentBubbleType, s.bubble_Data.At(x, y)->value().bubbleType);
      EXPECT_EQ(b->PosX, x);
      EXPECT_EQ(b->PosY, y);
      EXPECT_EQ(b->transform().localPosition(), GameUtils::GetPosXY(x, y));
    }
  EXPECT_EQ(s.GetLastPos(), 17);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SCROLLING);
  Advance(1.3);
  // The holder comes down from about 4.8075 to 0.3075 + 8 x 0.45 = 3.9075, which brings the new
  // rows into place.
  EXPECT_NEAR(HolderY(), GamePlay_BubbleSetter::ScrollTarget(17), 1e-4f);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

TEST_F(BoardScroll, EndlessRefillOfAnOddLayoutPutsMovedBubblesAtTheirCells) {
  Start(Rows(9), GPD::GameMode_Endless);  // R = 9 changes the parity of the moved rows
  GamePlay_BubbleSetter& s = Setter();
  ASSERT_EQ(s.FirstLineCount, 8);
  RemoveRow(8);
  engine::LogCapture log;
  s.SetBubblePositionTop();
  bool reported = false;
  for (auto& l : log.lines()) reported |= l.level == engine::Log::Level::Error;
  EXPECT_TRUE(reported);
  // Old rows 0 to 7 move to 9 to 16, so even rows become odd. Local positions are checked against
  // the new cells instead of screen positions, as the refill test does for an even layout.
  for (int y = 9; y <= 16; ++y)
    for (int x = 0; x < 2; ++x) {
      Bubble* b = Live(x, y);
      ASSERT_NE(b, nullptr) << x << "," << y;
      engine::Vec3 at = GameUtils::GetPosXY(x, y);
      EXPECT_NEAR(b->transform().localPosition().x, at.x, 1e-4f);
      EXPECT_NEAR(b->transform().localPosition().y, at.y, 1e-4f);
    }
}

// Removes the same two rows that trigger the refill test, but with STATE_SUCCESS neither a refill
// nor a scroll may follow: the lowest row stays 7.
TEST_F(BoardScroll, EndlessTurnOfAClearedLevelDoesNothing) {
  Start(Rows(10), GPD::GameMode_Endless);
  RemoveRow(9);
  RemoveRow(8);
  const float before = HolderY();
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  Setter().SetBubblePositionTop();
  Advance(1.3);
  EXPECT_FLOAT_EQ(HolderY(), before);
  EXPECT_EQ(Setter().GetLastPos(), 7);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SUCCESS);
}

TEST_F(BoardScroll, HubLeavesAnEndedLevelAloneAndReturnsOthersToReady) {
  Start(Rows(3));
  struct Case {
    int mode, state, expected;
    bool dungBeetle;
  } cases[] = {
      {1, GPD::STATE_SHOOT, GPD::STATE_READY, false},
      {1, GPD::STATE_SUCCESS, GPD::STATE_SUCCESS, false},
      {1, GPD::STATE_FAILED, GPD::STATE_FAILED, false},
      {1, GPD::STATE_CHANGING, GPD::STATE_CHANGING, false},
      {1, GPD::STATE_SHOOT, GPD::STATE_SHOOT, true},
      {GPD::GameMode_HoneyChip, GPD::STATE_SHOOT, GPD::STATE_READY, false},
  };
  auto* shoot = world_->Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>();
  ASSERT_NE(shoot, nullptr);
  // All cases share one built board and write the mode directly, so only the hub's own decision is
  // tested. The fifth case differs from the first just in the beetle flag, which keeps SHOOT from
  // becoming READY.
  for (const Case& c : cases) {
    GPD::GameMode = c.mode;
    GPD::CURRENT_STATE = c.state;
    shoot->isDungBeetle_Start = c.dungBeetle;
    Setter().CheckBossModeChange();
    EXPECT_EQ(GPD::CURRENT_STATE, c.expected) << c.mode << " " << c.state << " " << c.dungBeetle;
  }
  shoot->isDungBeetle_Start = false;
}

}  // namespace scroll_suite
