/*
 * Checks how the finder picks bubbles for removal: groups of one colour, rainbow, bomb and feather
 * picks, and bubbles that hang from nothing. A test builds a board from a map string, with commas
 * between cells and slashes between rows, may put or retype single bubbles, and then calls the
 * finder, in one case through a landing shot. Answers are read from the finder's lastMatch record,
 * the shared pop counter, the sounds and the board itself. The floating search is different: it
 * appends to a list held by GamePlay_DestroyBubble.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/GameUtils.h"
#include "data/StaticSet.h"
#include "engine/physics/CircleCollider2D.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using Cells = std::vector<std::pair<int, int>>;

namespace finder_suite {

constexpr const char* kStoneSound = "wb2_brokenstone_destroy";
constexpr const char* kBombSound = "wb2_friends_Oscar_Bomb";
constexpr const char* kFeatherSound = "wb2_friends_sophia_Feather";

/// A play scene with a board of the test's own; the finder's answers are read from its record of the
/// last match, the pop counter and the board.
class Finder : public PlayFixture {
 protected:
  void Start(const std::string& map, int controller = 1) {
    BuildMap(map, controller);
    world_->Advance(2.5);  // the opening scroll ends
    // The shots queued by the level start are dropped, so a test that needs a ready bubble has to
    // place its own.
    ClearQueue();
    // The counter is static and outlives a board. These tests mostly list bubbles without popping
    // them, so a loop's next case would otherwise start from the previous case's count.
    GamePlayDatas::DestroyBubble_Count = 0;
    // Takes away the sounds made so far, leaving later checks only those of the call under test.
    TakeSounds();
  }
  GamePlay_SameBubbleFinder& F() {
    return *world_->Find("GamePlay_SameBubbleFinder")->GetComponent<GamePlay_SameBubbleFinder>();
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  // Null means either an empty cell or one off the board; callers that dereference the result rely
  // on their map filling that cell.
  static ::Bubble* Live(int x, int y) {
    auto* cell = GamePlayDatas::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  /// A pooled bubble of `kind` put into cell (x, y) of the live board, as a landed shot is.
  ::Bubble& Put(int x, int y, BT kind, OT marker = OT::None) {
    // The pooled name is the same for every kind; the kind comes from the fields set below, and
    // the picture is not refreshed.
    engine::GameObject* go = Pool().Spawn("Yellow_Bubble", &world_->Find("Bubble_Board")->transform());
    ::Bubble& b = *go->GetComponent<::Bubble>();
    b.CurrentBubbleType = kind;
    b.CurrentObstacleType = marker;
    // The grid slot, PosX/PosY and the local position must agree: the cell lists are read back
    // from PosX/PosY, while the board is looked up by slot.
    b.PosX = x;
    b.PosY = y;
    b.transform().SetLocalPosition(GameUtils::GetPosXY(x, y));
    *GamePlayDatas::Bubble_Tile.At(x, y) = engine::Ref<::Bubble>(&b);
    return b;
  }
  /// Turns a board bubble into a temporary kind that keeps its colour (larva, web, spider host).
  static void Turn(int x, int y, BT kind) {
    ::Bubble* b = Live(x, y);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(b, nullptr);
    // The colour has to be saved before the kind is overwritten, or it would be lost.
    b->BeforeBubbleType = b->CurrentBubbleType;
    b->CurrentBubbleType = kind;
  }
  static Cells CellsOf(const std::vector<engine::Ref<::Bubble>>& list) {
    Cells out;
    // An entry whose bubble is gone reads as (-9, -9), which matches no expected cell, so it shows
    // up as a mismatch instead of a crash.
    for (const auto& r : list) out.emplace_back(r.get() ? r->PosX : -9, r.get() ? r->PosY : -9);
    return out;
  }
  Cells Handed() { return CellsOf(F().lastMatch.list); }
  // Counts the filled cells of the whole grid; comparing the count before and after a call shows
  // whether the finder removed anything itself.
  static int Occupied() {
    int n = 0;
    const BubbleGrid& g = GamePlayDatas::Bubble_Tile;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x) n += g.At(x, y)->get() != nullptr;
    return n;
  }
};

// ---- same colour ----

TEST_F(Finder, SameColourGroupsOverStopKinds) {
  // The landed bubble is the green one at (1, 0); what stands at (2, 0) decides how far the group goes.
  struct Case {
    const char* what;
    const char* map;
    BT turnTo;  // a temporary kind given to (2, 0), or None
    bool matched;
    // The expected list in the order found, landed bubble first; empty on a miss, even though a
    // partner was found.
    Cells group;
  } cases[] = {
      {"a plain row joins all five", "N1,N1,N1,N1,N1", BT::None, true, {{1, 0}, {0, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {"a single partner is a miss", "N1,N1,N2,N1,N1", BT::None, false, {}},
      {"ice stops the flood", "N1,N1,N1:O47,N1,N1", BT::None, false, {}},
      {"a larva stops it", "N1,N1,N1,N1,N1", BT::Larva, false, {}},
      {"a web stops it", "N1,N1,N1,N1,N1", BT::Spider_Arround, false, {}},
      {"a spider host stops it", "N1,N1,N1,N1,N1", BT::Spider, false, {}},
      {"a block stops it", "N1,N1,R1:O41,N1,N1", BT::None, false, {}},
      {"a wooden block stops it", "N1,N1,R1:O42,N1,N1", BT::None, false, {}},
      {"a honey-chip ring cell stops it", "N1,N1,N1,N1,N1", BT::D1, false, {}},
      {"smoke does not stop it", "N1,N1,N1:O49,N1,N1", BT::None, true, {{1, 0}, {0, 0}, {2, 0}, {3, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.map);
    // With (2, 0) blocking, only (1, 0) and (0, 0) are left. Two is below the three a match needs,
    // so each stop kind shows up as a miss.
    if (c.turnTo != BT::None) Turn(2, 0, c.turnTo);
    const int before = Occupied();
    EXPECT_EQ(F().CheckSameBubble(*Live(1, 0)), c.matched);
    EXPECT_EQ(Handed(), c.group);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, static_cast<int>(c.group.size()));
    EXPECT_EQ(F().lastMatch.combo, c.matched ? 1 : -1);
    EXPECT_EQ(Occupied(), before);  // the pops come later, bubble by bubble
  }
}

TEST_F(Finder, GroupIsInDepthFirstOrderAndHoldsEachBubbleOnce) {
  // (0, 0) leads on through (0, 1), (1, 1), (2, 1) and (2, 2) before the search comes back for (2, 0),
  // which it then finds listed already.
  Start("N1,N1,N1,N2/N1,N1,N1/N2,N2,N1");
  EXPECT_TRUE(F().CheckSameBubble(*Live(1, 0)));
  // Neighbours are tried left, right, below, then above. That is why (2, 1) leads to (2, 2) before
  // (2, 0), although it touches both.
  EXPECT_EQ(Handed(), (Cells{{1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 0}}));
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 7);
}

TEST_F(Finder, TallColumnOfOneColourIsFoundWhole) {
  // A group as long as a board gets: a search that recursed per bubble would go 200 deep.
  std::string map;
  // The slash goes in front of every row but the first, giving exactly 200 rows with no empty one
  // at the end.
  for (int y = 0; y < 200; ++y) map += std::string(y ? "/" : "") + "N3";
  Start(map);
  EXPECT_TRUE(F().CheckSameBubble(*Live(0, 199)));
  EXPECT_EQ(F().lastMatch.list.size(), 200u);
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 200);
}

TEST_F(Finder, StonesJoinOnlyAGroupOfThreeAfterIt) {
  // Landed (1, 0) touches the stones (0, 1) and (1, 1); (3, 0) is a stone of its group's neighbour only.
  Start("N1,N1,N1,R1:O43/R1:O43,R1:O44");
  EXPECT_TRUE(F().CheckSameBubble(*Live(1, 0)));
  // The landed bubble is listed a second time, right after the first stone. Three of the group,
  // two stones and this repeat make 6, and the counter must count the repeat because the pop
  // sequence takes one off per entry.
  EXPECT_EQ(Handed(), (Cells{{1, 0}, {0, 0}, {2, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 6);
  EXPECT_EQ(F().lastMatch.combo, 1);  // blocks are no insects
  // One sound per stone, made while the list is built and not when the stones are popped.
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{kStoneSound, kStoneSound}));

  // Here the group is only (0, 0) and (1, 0), so the stones beside it must be neither listed,
  // counted nor sounded.
  Start("N1,N1,N2/R1:O43,R1:O44");
  EXPECT_FALSE(F().CheckSameBubble(*Live(1, 0)));
  EXPECT_TRUE(Handed().empty());
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 0);
  EXPECT_NE(Live(0, 1), nullptr);
  EXPECT_NE(Live(1, 1), nullptr);
  EXPECT_TRUE(TakeSounds().empty());  // the landing's own stone reaction breaks them, once
}

TEST_F(Finder, ComboCallsByMarkersAndChipBreak) {
  struct Case {
    const char* what;
    const char* map;
    bool chipBroke;
    // 1 is a match without an insect marker, 0 a match with one or a miss just after a chip broke,
    // and -1 any other miss.
    int combo;
  } cases[] = {
      {"plain group", "N2,N2,N2", false, 1},
      {"an insect in the group", "N2,N2:O5,N2", false, 0},
      {"the last insect marker", "N2,N2:O19,N2", false, 0},
      {"a smoke cover is no insect", "N2,N2:O49,N2", false, 1},
      {"a miss", "N2,N2,N1", false, -1},
      {"a miss while a chip just broke", "N2,N2,N1", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.map);
    // Set after the board is built and before the search, which reads it to decide what a miss
    // does to the combo.
    F().isHoneyChipBreak = c.chipBroke;
    F().CheckSameBubble(*Live(0, 0));
    EXPECT_EQ(F().lastMatch.combo, c.combo);
    F().isHoneyChipBreak = false;
  }
}

TEST_F(Finder, MissLogsRemoveComboUnderTheInGameSwitch) {
  Start("N2,N1");
  StaticSet::IS_LOG_INGAME = true;
  engine::LogCapture log;
  F().CheckSameBubble(*Live(0, 0));
  EXPECT_TRUE(log.Contains("RemoveCombo"));
}

// Despite its name, isNullBubbleCheck answers true for a cell that holds a matchable bubble, and
// false for an empty or outside one.
TEST_F(Finder, MatchableCells) {
  Start("N1,N1:O47,R1:O41,R1:O42,R1:O43,R1:O44,R1:O45,R1:O46,N1:O49,N1:O5,R1:M,N4");
  struct Case {
    int x;
    BT turnTo;
    bool matchable;
  } cases[] = {{0, BT::None, true},   {1, BT::None, false},  {2, BT::None, false},  {3, BT::None, false},
               {4, BT::None, false},  {5, BT::None, false},  {6, BT::None, false},  {7, BT::None, false},
               {8, BT::None, true},   {9, BT::None, true},   {10, BT::None, true},  {11, BT::T2, true},
               {11, BT::T1, false},   {11, BT::T3, false},   {11, BT::Q1, false},   {11, BT::Q4, false},
               {11, BT::D1, false},   {11, BT::Larva, false}, {11, BT::Spider, false},
               {11, BT::Spider_Arround, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::string(EnumName(c.turnTo)));
    // Column 11 is retyped again and again on one board, so the cases that use it come last and
    // each overwrites the kind left by the one before.
    if (c.turnTo != BT::None) Live(c.x, 0)->CurrentBubbleType = c.turnTo;
    EXPECT_EQ(F().isNullBubbleCheck(c.x, 0), c.matchable);
  }
  EXPECT_FALSE(F().isNullBubbleCheck(0, 1));   // empty
  EXPECT_FALSE(F().isNullBubbleCheck(-1, 0));  // off the board
  // The map's row has columns 0 to 11, so 12 is the first one past it; the row check below
  // likewise uses the first row past the grid.
  EXPECT_FALSE(F().isNullBubbleCheck(12, 0));
  EXPECT_FALSE(F().isNullBubbleCheck(0, GamePlayDatas::Bubble_Tile.height()));
}

TEST_F(Finder, LandingShotMatchesThroughTheFinder) {
  struct Case {
    const char* what;
    const char* map;
    // The pop counter after the landing. In the last case the 3 comes from the landing's own stone
    // reaction, since the finder counts nothing on a miss.
    int counter;
    int combo;
    int stoneSounds;
  } cases[] = {
      {"beside two of its colour", "N4,0,N4/N1,N1", 3, 1, 0},
      {"beside one of its colour", "N4,0,N2/N1,N1", 0, -1, 0},
      // The miss leaves the stones to the landing, which breaks them with one sound each.
      {"a miss beside stones", "N4,0,N2/R1:O43,R1:O44", 3, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.map);
    ::Bubble& shot = *Pool().Spawn("Yellow_Bubble", &world_->Find("Shoot_StartPos")->transform())->GetComponent<::Bubble>();
    shot.CurrentBubbleType = BT::Yellow_Bubble;
    shot.SetBubbleImg();
    shot.Shoot();
    // The shot is moved straight to its landing cell and its collision handler called by hand, so
    // the result does not depend on flight or physics steps.
    shot.transform().SetParent(&world_->Find("Bubble_Board")->transform(), false);
    shot.transform().SetLocalPosition(GameUtils::GetPosXY(1, 0));
    // Drops any sounds of the shooting, so that the stone sounds counted below belong to the
    // landing.
    TakeSounds();
    shot.CheckCollision_Process(*shot.mCircleCollider2D);
    EXPECT_EQ(Live(1, 0), &shot);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, c.counter);
    EXPECT_EQ(F().lastMatch.combo, c.combo);
    int stones = 0;
    for (const std::string& id : TakeSounds()) stones += id == kStoneSound;
    EXPECT_EQ(stones, c.stoneSounds);
  }
}

// ---- rainbow ----

TEST_F(Finder, RainbowTakesEachNeighboursOwnGroup) {
  // The ball at (2, 0) touches red (1, 0) and yellow (3, 0); each floods its own colour.
  Start("N3,N3,0,N4,N4,N4/N2,0,0,0,0/N3");
  ::Bubble& ball = Put(2, 0, BT::RainBowBall);
  EXPECT_TRUE(F().TestCheckRainbowBubble(ball));
  // The ball comes first, then its direct neighbours, then what each neighbour's flood adds. The
  // two reds are taken although they are fewer than three; the red at (0, 2) stays, cut off by the
  // purple at (0, 1).
  EXPECT_EQ(Handed(), (Cells{{2, 0}, {1, 0}, {3, 0}, {0, 0}, {4, 0}, {5, 0}}));
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 6);
  EXPECT_EQ(F().lastMatch.combo, 1);
}

TEST_F(Finder, RainbowCases) {
  struct Case {
    const char* what;
    const char* map;
    BT ball;
    Cells list;
    // A ball gives a match even when it stands alone, so no case here expects -1.
    int combo;
  } cases[] = {
      {"an isolated ball pops alone", "N1,0,0,0,N1", BT::RainBowBall, {{2, 0}}, 1},
      {"a fireball lands the same way", "N1,N1,0,0,0", BT::FireBall, {{2, 0}, {1, 0}, {0, 0}}, 1},
      {"a T2 chip is taken, ice is not", "0,N1:O47,0,R1:T2,0", BT::RainBowBall, {{2, 0}, {3, 0}}, 1},
      {"ice stops a neighbour's flood", "N2:O47,N2,0,0,0", BT::RainBowBall, {{2, 0}, {1, 0}}, 1},
      {"an insect neighbour keeps the combo", "0,N1:O3,0,0,0", BT::RainBowBall, {{2, 0}, {1, 0}}, 0},
      {"stones join at the end", "N1,N1,0,0,0/0,R1:O43", BT::RainBowBall, {{2, 0}, {1, 0}, {0, 0}, {1, 1}, {2, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.map);
    ::Bubble& ball = Put(2, 0, c.ball);
    EXPECT_TRUE(F().TestCheckRainbowBubble(ball));
    // In the stone case the ball is listed again after the stone: four different bubbles make five
    // entries, and the counter follows the entries.
    EXPECT_EQ(Handed(), c.list);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, static_cast<int>(c.list.size()));
    EXPECT_EQ(F().lastMatch.combo, c.combo);
  }
}

// ---- bomb ----

TEST_F(Finder, BombTakesOneRing) {
  // The bomb at (1, 1) of an odd row; (0, 0) and (3, 1) are two cells away and stay.
  Start("N1,N1,N1/N2,0,N2,N2/N1,N1,N1");
  ::Bubble& bomb = Put(1, 1, BT::M1);
  EXPECT_TRUE(F().CkeckBombBubble(bomb));
  // The ring's order shows the neighbour order on an odd row: left, right, below right, below
  // left, above right, above left. Colour plays no part, and the bomb with six neighbours makes 7.
  EXPECT_EQ(Handed(), (Cells{{1, 1}, {0, 1}, {2, 1}, {2, 2}, {1, 2}, {2, 0}, {1, 0}}));
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 7);
  EXPECT_EQ(F().lastMatch.combo, 1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{kBombSound});
  EXPECT_NE(Live(1, 1), nullptr);  // the sequence pops later
}

TEST_F(Finder, BombRingSkipsStopKindsAndAddsStones) {
  // Around the bomb at (1, 0): a plain (0, 0), ice (2, 0), a stone (0, 1) and a block (1, 1).
  Start("N1,0,N1:O47/R1:O43,R1:O41");
  ::Bubble& bomb = Put(1, 0, BT::M1, OT::M1);  // a board bomb carries its own marker
  EXPECT_TRUE(F().CkeckBombBubble(bomb));
  // The ice and the block are left out. The stone follows the plain bubble, and the bomb is then
  // listed again, which makes 4 entries.
  EXPECT_EQ(Handed(), (Cells{{1, 0}, {0, 0}, {0, 1}, {1, 0}}));
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 4);
  EXPECT_EQ(F().lastMatch.combo, 0);  // the bomb's marker counts as an insect's
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{kBombSound, kStoneSound}));
}

TEST_F(Finder, BombWithAFireballReadyClearsItsRingAtOnce) {
  Start("N1,0,N1/N2,N2,N3");
  ::Bubble& ready = *Pool().Spawn("Yellow_Bubble")->GetComponent<::Bubble>();
  ready.CurrentBubbleType = BT::FireBall;
  // The finder looks at the ready bubble, so the fireball has to be in place before the bomb is
  // checked.
  Shoot().mReadyBubble = engine::Ref<::Bubble>(&ready);
  ::Bubble& bomb = Put(1, 0, BT::M1);
  EXPECT_TRUE(F().CkeckBombBubble(bomb));
  // Nothing is left for the pop sequence: the ring is already off the board when the call returns,
  // so the counter must be 0.
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 0);
  for (auto [x, y] : Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}) EXPECT_EQ(Live(x, y), nullptr) << x << "," << y;
  // (1, 0) is on an even row, whose lower neighbours are (0, 1) and (1, 1); (2, 1) lies outside
  // the ring.
  EXPECT_NE(Live(2, 1), nullptr);
  EXPECT_FALSE(Pool().IsSpawned(bomb.gameObject()));
}

// ---- feather ----

TEST_F(Finder, FeatherReachesThreeEachSideRightFirst) {
  struct Case {
    const char* what;
    int x, y;
    Cells list;
  } cases[] = {
      {"the middle of an even row", 5, 0, {{5, 0}, {6, 0}, {7, 0}, {8, 0}, {4, 0}, {3, 0}, {2, 0}}},
      {"column 0", 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"column 11", 11, 0, {{11, 0}, {10, 0}, {9, 0}, {8, 0}}},
      {"column 10 of an odd row: 11 is empty", 10, 1, {{10, 1}, {9, 1}, {8, 1}, {7, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start("N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3,N4/N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3");
    // The map fills this cell too, so its bubble is taken off the grid before the feather is put
    // there.
    GamePlayDatas::Bubble_Tile.At(c.x, c.y)->reset();
    ::Bubble& f = Put(c.x, c.y, BT::FeatherBall);
    // The log must be on here; with it off, the missing line for an empty cell would prove
    // nothing.
    StaticSet::IS_LOG_INGAME = true;
    engine::LogCapture log;
    EXPECT_TRUE(F().CkeckFeatherBubble(f));
    // Each side is listed from the feather outwards. From column 5 that is 6, 7, 8, then 4, 3, 2:
    // seven entries with the feather. Near an edge the missing cells are not made up for on the
    // other side.
    EXPECT_EQ(Handed(), c.list);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, static_cast<int>(c.list.size()));
    EXPECT_FALSE(log.Contains("깃털"));  // an empty cell is refused without a line
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{kFeatherSound});
  }
}

TEST_F(Finder, FeatherTakesBlocksLarvaeAndIceButNotChipsOrSpikes) {
  Start("R1:O42,R1:O43,N1:O47,0,R1:O45,N1,R1:O41");
  Turn(5, 0, BT::Larva);
  ::Bubble& f = Put(3, 0, BT::FeatherBall);
  StaticSet::IS_LOG_INGAME = true;
  engine::LogCapture log;
  EXPECT_TRUE(F().CkeckFeatherBubble(f));
  // A refused cell does not end the reach: (4, 0) is passed over, yet the larva behind it at (5,
  // 0) is taken. The stone at (1, 0) is an ordinary entry here, so the feather is not listed
  // twice.
  EXPECT_EQ(Handed(), (Cells{{3, 0}, {5, 0}, {2, 0}, {1, 0}, {0, 0}}));
  EXPECT_TRUE(log.Contains("깃털 버블 이펙트 무시됨 : O45, O45"));
  EXPECT_TRUE(log.Contains("깃털 버블 이펙트 무시됨 : O41, O41"));
}

TEST_F(Finder, FeatherThatHitsNothingPopsItselfAndAnswersFalse) {
  // From column 4 the reach covers columns 1 to 3 and 5 to 7. The bubbles at columns 0 and 8 are
  // four cells away, and the only one within reach is the D1 put at column 5, which is refused.
  Start("N1,0,0,0,0,0,0,0,R1:Q1");
  ::Bubble& f = Put(4, 0, BT::FeatherBall);
  Put(5, 0, BT::D1);
  EXPECT_FALSE(F().CkeckFeatherBubble(f));
  // The feather is listed and counted even though the answer is false, so a caller cannot take
  // false to mean an empty list.
  EXPECT_EQ(Handed(), (Cells{{4, 0}}));
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 1);
  EXPECT_EQ(F().lastMatch.combo, -1);
}

// ---- floating ----

TEST_F(Finder, FloatingBubblesAreListedColumnByColumnTopDown) {
  // Row 0 holds (0, 0) and (1, 0); (4, 1)..(5, 2) hang from nothing; a block carries (1, 2).
  Start("N1,N1,0,0,0,0/0,R1:O41,0,0,N2/0,N3,0,0,N1,N4/0,0,0,0,0,N2");
  F().FindFloatingBubble();
  // Colour does not matter for holding on: (1, 2) stays because the block at (1, 1) links it to
  // row 0. The rest is listed by column first, then by row.
  EXPECT_EQ(CellsOf(Destroy().floatingBubbleList), (Cells{{4, 1}, {4, 2}, {5, 2}, {5, 3}}));
  EXPECT_EQ(F().lastViewPos, 0);
  // The lowest filled row. The only bubble in row 3 is itself floating, so floating bubbles still
  // count here.
  EXPECT_EQ(F().lastBubblePos, 3);
}

TEST_F(Finder, FloatingListIsAppendedToNotEmptied) {
  Start("N1/0,0,N2");
  F().FindFloatingBubble();
  F().FindFloatingBubble();
  // A bubble still on the board is listed again by a second search, so whoever uses the list has
  // to clear it between searches.
  EXPECT_EQ(CellsOf(Destroy().floatingBubbleList), (Cells{{2, 1}, {2, 1}}));
}

TEST_F(Finder, FloatingAnchorsInTheHoneyChipModeAreTheListedChips) {
  // Two islands: the chip at (5, 2) holds its own; row 0 anchors nothing in this mode.
  Start("N1,N1/0,0,0,0,0,N2/0,0,0,0,0,N3,0,0,0,N4", GamePlayDatas::GameMode_HoneyChip);
  ::Bubble* chip = Live(5, 2);
  // What anchors is being in this list, not the bubble's kind: the cell holds a plain N3 from the
  // map.
  Setter().HoneyChip_Obj_List = {engine::Ref<::Bubble>(chip)};
  F().FindFloatingBubble();
  // (5, 1) stays because it touches the listed chip at (5, 2); the two bubbles of row 0 float like
  // any others.
  EXPECT_EQ(CellsOf(Destroy().floatingBubbleList), (Cells{{0, 0}, {1, 0}, {9, 2}}));

  // Cleared first because the search appends; the three entries from above would otherwise be
  // added to the five expected below.
  Destroy().floatingBubbleList.clear();
  Setter().HoneyChip_Obj_List.clear();
  F().FindFloatingBubble();  // no chip left: everything floats
  EXPECT_EQ(Destroy().floatingBubbleList.size(), 5u);
}

TEST_F(Finder, FloatingSearchOfAnEmptyBoardFindsNothing) {
  Start("0");
  F().FindFloatingBubble();
  EXPECT_TRUE(Destroy().floatingBubbleList.empty());
  // -1 stands for no filled row, as 0 would mean that row 0 holds bubbles.
  EXPECT_EQ(F().lastBubblePos, -1);
}

// The view position is the lowest row's index less the number of rows in view, and never falls
// below 0: twelve rows give 11 - ViewBubbleCount, a single row gives 0.
TEST_F(Finder, LastViewPos) {
  Start("N1/N1/N1/N1/N1/N1/N1/N1/N1/N1/N1/N1");
  EXPECT_EQ(F().GetLastViewPos(), 11 - GamePlayDatas::ViewBubbleCount);
  Start("N1");
  EXPECT_EQ(F().GetLastViewPos(), 0);
}

}  // namespace finder_suite
