/*
 * Checks what a bubble does to the cells around it on the hexagonal board: finding bombs and honey
 * chips, clearing covers, giving webs back, listing stones, breaking chips and snapping into a
 * free cell. A test builds a board from a text map, edits cells of the shared
 * GamePlayDatas::Bubble_Tile, calls one scan on a single bubble, then reads the board, the sounds
 * and the goal counters. The map must be built first, because the helpers look objects up in the
 * world it creates. Expected lists are compared in order, so the order in which a scan visits
 * cells is part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GameUtils.h"
#include "engine/physics/CircleCollider2D.h"
#include "data/StaticSet.h"
#include "obstacles/Obstacle_Spider.h"
#include "stage/GamePlay_GameClearManager.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using CT = Define_GamePlay::HoneyChipColorType;
using Cells = std::vector<std::pair<int, int>>;

namespace neighbours_suite {

constexpr const char* kLarvaGone = "wb2_larva_disappear";
constexpr const char* kStoneSound = "wb2_brokenstone_destroy";

/// A play scene whose board the test writes; the scans run on a bubble of it.
class Neighbours : public PlayFixture {
 protected:
  // Lets the scene run for 2.5 seconds, then empties the queue and throws away the sounds so far.
  // Without that last step the exact sound comparisons would also see what the start of the stage
  // played.
  void Start(const std::string& map, int controller = 1) {
    BuildMap(map, controller);
    world_->Advance(2.5);
    ClearQueue();
    TakeSounds();
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  // Null stands for both a cell off the board and an empty one. Callers that dereference the
  // result must know that the cell is filled.
  static ::Bubble* Live(int x, int y) {
    auto* cell = GamePlayDatas::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  ::Bubble& Put(int x, int y, BT kind, const char* templ = "Yellow_Bubble") {
    // The template and the kind are independent: a ring cell is spawned from "Yellow_Bubble" yet
    // gets kind D1. The position fields, the transform and the tile are all written, so that they
    // agree on the cell. (x, y) must lie on the board.
    engine::GameObject* go = Pool().Spawn(templ, &world_->Find("Bubble_Board")->transform());
    ::Bubble& b = *go->GetComponent<::Bubble>();
    b.CurrentBubbleType = kind;
    b.PosX = x;
    b.PosY = y;
    b.transform().SetLocalPosition(GameUtils::GetPosXY(x, y));
    *GamePlayDatas::Bubble_Tile.At(x, y) = engine::Ref<::Bubble>(&b);
    return b;
  }
  /// Gives a board bubble a temporary kind that keeps its own.
  static void Turn(int x, int y, BT kind) {
    ::Bubble* b = Live(x, y);
    // The own kind is saved before it is overwritten; the other way round the temporary kind would
    // be saved. Turning the same cell twice loses the own kind for the same reason.
    b->BeforeBubbleType = b->CurrentBubbleType;
    b->CurrentBubbleType = kind;
  }
  static Cells CellsOf(const std::vector<engine::Ref<::Bubble>>& list) {
    // A dead reference is listed as (-9, -9), which matches no expected cell, so the comparison
    // fails with a readable list instead of crashing.
    Cells out;
    for (const auto& r : list) out.emplace_back(r.get() ? r->PosX : -9, r.get() ? r->PosY : -9);
    return out;
  }
  /// A honey chip of `color` at (x, y) with its six ring cells (kind D1) linked to it, listed as the
  /// builder lists chips.
  ::Bubble& Chip(int x, int y, CT color) {
    ::Bubble& chip = Put(x, y, BT::T1, "HoneyChip");
    chip.CurrentHoneyChipType = Define_GamePlay::HoneyChipType::T1;
    chip.CurrentHoneyChipColorType = color;
    chip.isHoneyChipInActive = true;
    // Taken before the chip is appended, so it equals the chip's own place in the list: 0 for the
    // first chip, 1 for the second.
    chip.HoneyChipIdx = static_cast<int>(Setter().HoneyChip_Obj_List.size());
    Setter().HoneyChip_Obj_List.emplace_back(&chip);
    // All six ring cells are dereferenced, so the chip must stand at least one cell away from the
    // edges.
    for (const GameUtils::Cell& c : GameUtils::Neighbours(x, y)) {
      GamePlayDatas::Bubble_Tile.At(c.x, c.y)->reset();
      Put(c.x, c.y, BT::D1).HoneyChip_Transform = engine::ObjectRef(&chip.gameObject());
    }
    return chip;
  }
  // Joins n equal rows with slashes and no trailing one: Rows(3, "0") gives "0/0/0".
  static std::string Rows(int n, const std::string& row) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "/" : "") + row;
    return out;
  }
};

// ---- finders ----

TEST_F(Neighbours, BombFinderAnswersTheFirstBombInScanOrder) {
  Start("N1,N2,N3/N1,N2,N3/N1,N2,N3");
  ::Bubble& centre = *Live(1, 1);
  EXPECT_EQ(centre.CheckM1Arround(), nullptr);
  ::Bubble* above = Live(1, 0);
  above->CurrentBubbleType = BT::M1;  // (1, 0) is the last cell scanned from (1, 1)
  // The bomb stands in the last cell visited, so this passes only if the scan goes all the way
  // round.
  EXPECT_EQ(centre.CheckM1Arround(), above);
  ::Bubble* right = Live(2, 1);
  right->CurrentBubbleType = BT::M1;  // (2, 1) comes second
  // The bomb at (1, 0) is still there; the answer changes because the scan stops at the earlier
  // cell.
  EXPECT_EQ(centre.CheckM1Arround(), right);
  EXPECT_EQ(centre.CheckM1ArroundBubble(-1, 1), nullptr);
  EXPECT_EQ(centre.CheckM1ArroundBubble(5, 5), nullptr);
}

TEST_F(Neighbours, RingFinderTakesTheChipOfTheFirstRingCell) {
  Start(Rows(8, "0"), GamePlayDatas::GameMode_HoneyChip);
  ::Bubble& red = Chip(2, 2, CT::Red);
  ::Bubble& green = Chip(6, 2, CT::Green);
  // (4, 2) touches (3, 2) of the red chip's ring first, then (5, 2) of the green chip's.
  ::Bubble& shot = Put(4, 2, BT::Yellow_Bubble);
  // Switched on before the call whose log line is checked below. That line names green, the chip
  // passed in, while the scan settles on red: the argument does not decide which chip is found.
  StaticSet::IS_LOG_INGAME = true;
  engine::LogCapture log;
  EXPECT_TRUE(shot.CheckD1Arround(CT::None, &green));
  EXPECT_EQ(shot.FindHoneyChipBubble.get(), &red);
  EXPECT_EQ(shot.FindHoneyChipColor, CT::Red);
  EXPECT_TRUE(log.Contains("Honey Chip Bubble = " + green.gameObject().name()));

  ::Bubble& far = Put(4, 6, BT::Yellow_Bubble);
  EXPECT_FALSE(far.CheckD1Arround());
  EXPECT_EQ(far.FindHoneyChipBubble.get(), nullptr);
}

// ---- reactions on every neighbour that fits ----

TEST_F(Neighbours, CoverReactionsTouchOnlyTheirOwnKind) {
  // Around (1, 1): smoke (0, 1), ice (2, 1), a larva (1, 2), a wooden block (2, 2), a plain (1, 0) and
  // a block (2, 0).
  const char* map = "N1,N2,R1:O41/N3:O49,N1,N4:O47/N2,N2,R1:O42";
  enum Scan { Smoke, Larva, Ice, Wood };
  struct Case {
    const char* what;
    Scan scan;
    Cells changed;
    // Smoke and ice expect the larva sound too, although the larva at (1, 2) stays as it is, so
    // that sound alone does not show that a larva turned back.
    std::vector<std::string> sounds;
    bool checkSounds;  // the wood's pop has sounds of its own
  } cases[] = {{"smoke", Smoke, {{0, 1}}, {kLarvaGone, "wb2_smoke_destroy"}, true},
               {"larva", Larva, {{1, 2}}, {kLarvaGone}, true},
               {"ice", Ice, {{2, 1}}, {kLarvaGone}, true},
               {"wood", Wood, {{2, 2}}, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each case, so that one reaction never meets a board already changed by another.
    Start(map);
    Turn(1, 2, BT::Larva);
    ::Bubble& centre = *Live(1, 1);
    switch (c.scan) {
      case Smoke: centre.ReturnSmokeArround(); break;
      case Larva: centre.ReturnLarvaArround(); break;
      case Ice: centre.ReturnIceArround(); break;
      case Wood: centre.CheckWoodenArround(); break;
    }
    // True for the cells this case should change. Every obstacle is checked in every case, so a
    // scan that also clears a neighbour of another kind fails.
    auto has = [&](int x, int y) {
      for (auto cell : c.changed)
        if (cell == std::pair{x, y}) return true;
      return false;
    };
    EXPECT_EQ(Live(0, 1)->CurrentObstacleType, has(0, 1) ? OT::None : OT::O49);
    EXPECT_EQ(Live(2, 1)->CurrentObstacleType, has(2, 1) ? OT::None : OT::O47);
    // Broken ice leaves its bubble in place with its kind, and only the cover goes; broken wood
    // leaves the whole cell empty.
    EXPECT_EQ(Live(2, 1)->isBreakingIce, has(2, 1));
    EXPECT_EQ(Live(2, 1)->CurrentBubbleType, BT::Yellow_Bubble);
    EXPECT_EQ(Live(1, 2)->CurrentBubbleType, has(1, 2) ? BT::Purple_Bubble : BT::Larva);
    EXPECT_EQ(Live(2, 2) == nullptr, has(2, 2));
    EXPECT_EQ(Live(1, 0)->CurrentBubbleType, BT::Purple_Bubble);
    EXPECT_EQ(Live(2, 0)->CurrentBubbleType, BT::O41);
    if (c.checkSounds) {
      EXPECT_EQ(TakeSounds(), c.sounds);
    }
  }
}

TEST_F(Neighbours, ReactionsReachEverySide) {
  // Six larvae around (1, 1) of an odd row, and one more beyond; the bubble at (0, 0) has three
  // neighbours off the board.
  Start("N1,N2,N3,N4/N1,N2,N3/N1,N2,N3,N4");
  // (3, 0) is two cells from (1, 1) and serves as the control: it must still be a larva after the
  // scan.
  for (auto [x, y] : Cells{{0, 1}, {2, 1}, {2, 2}, {1, 2}, {2, 0}, {1, 0}, {3, 0}}) Turn(x, y, BT::Larva);
  Live(1, 1)->ReturnLarvaArround();
  EXPECT_EQ(TakeSounds().size(), 6u);
  EXPECT_EQ(Live(3, 0)->CurrentBubbleType, BT::Larva);
  Live(0, 0)->ReturnLarvaArround();  // (1, 0) turned back already: nothing left to do
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(Neighbours, SpiderHostGoingGivesItsWebBack) {
  Start("N1,N2,N3/N4,N1,N2/N3,N4,N1");
  // The host (1, 1) webbed five of its neighbours; (1, 0) came after the web and kept nothing.
  Turn(1, 1, BT::Spider);
  // Turn saves the kinds that the scan must put back: (0, 1) is N4 on the map and returns to
  // yellow. (1, 0) is left out, so no saved kind is written for it.
  for (auto [x, y] : Cells{{0, 1}, {2, 1}, {2, 2}, {1, 2}, {2, 0}}) Turn(x, y, BT::Spider_Arround);
  engine::GameObject& spider = world_->CreateObject("Obstacle_Spider");
  spider.AddComponent<Obstacle_Spider>();
  ::Bubble& host = *Live(1, 1);
  // The spider hangs on its host twice, by this reference and as a child transform. The scan has
  // to undo both: the reference ends empty and the spider ends under the pool's root.
  host.Spider_Transform = engine::ObjectRef(&spider);
  spider.transform().SetParent(&host.transform());

  host.ReturnSpiderArround();
  EXPECT_EQ(host.CurrentBubbleType, BT::Green_Bubble);
  EXPECT_EQ(Live(0, 1)->CurrentBubbleType, BT::Yellow_Bubble);
  EXPECT_EQ(Live(2, 1)->CurrentBubbleType, BT::Purple_Bubble);
  EXPECT_EQ(Live(2, 2)->CurrentBubbleType, BT::Green_Bubble);
  EXPECT_EQ(Live(1, 2)->CurrentBubbleType, BT::Yellow_Bubble);
  EXPECT_EQ(Live(2, 0)->CurrentBubbleType, BT::Red_Bubble);
  EXPECT_EQ(Live(1, 0)->CurrentBubbleType, BT::Purple_Bubble);  // not turned into "no kind"
  EXPECT_FALSE(host.Spider_Transform);
  EXPECT_EQ(spider.transform().parent(), &Pool().root().transform());
}

TEST_F(Neighbours, StoneListHoldsTheScanningBubbleOnceAfterTheFirstStone) {
  struct Case {
    const char* what;
    const char* map;
    bool found;
    Cells list;
  } cases[] = {
      {"no stone", "N1,N2,N3/N1,N2,N3/N1,N2,N3", false, {}},
      {"one stone below", "N1,N2,N3/N1,N2,N3/N1,R1:O44,N3", true, {{1, 2}, {1, 1}}},
      {"three stones", "N1,R1:O43,N3/R1:O43,N2,N3/N1,N2,R1:O44", true, {{0, 1}, {1, 1}, {2, 2}, {1, 0}}},
      {"a wooden block is no stone", "N1,N2,N3/R1:O42,N2,N3/N1,N2,N3", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.map);
    // The scanning bubble goes in right after the first stone, and later stones follow it. With
    // stones at (1, 0), (0, 1) and (2, 2) the scan meets (0, 1) first, giving (0, 1), (1, 1), (2,
    // 2), (1, 0).
    std::vector<engine::Ref<::Bubble>> list;
    EXPECT_EQ(Live(1, 1)->CheckBrokenStoneArround(list), c.found);
    EXPECT_EQ(CellsOf(list), c.list);
    // One sound for each stone and none for the scanning bubble, hence the list size less one:
    // four entries give three sounds.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>(c.list.empty() ? 0 : c.list.size() - 1, kStoneSound));
  }
}

// ---- honey chips ----

TEST_F(Neighbours, ChipBreaksOrTurnsByTheCheckingKind) {
  struct Case {
    BT kind;
    CT chip;
    bool broke;
  } cases[] = {
      {BT::Green_Bubble, CT::Green, true},  {BT::Yellow_Bubble, CT::Yellow, true}, {BT::Green_Bubble, CT::Red, false},
      {BT::Red_Bubble, CT::Purple, false},  {BT::M1, CT::Purple, true},            {BT::FireBall, CT::Red, true},
      {BT::RainBowBall, CT::None, true},    {BT::FeatherBall, CT::Green, false},   {BT::O42, CT::Green, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.kind)) + " on " + std::to_string(static_cast<int>(c.chip)));
    Start(Rows(8, "N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3"), GamePlayDatas::GameMode_HoneyChip);
    GamePlay_GameClearManager& clear = Clear();
    // With a goal of 3, a coloured chip that breaks leaves BeforeCollect_Count 2, Collect_Count 3
    // and FloatingCollect_Count 1. A chip of no colour leaves 2, 2 and 0.
    clear.BeforeCollect_Count = clear.Collect_Count = 3;
    clear.FloatingCollect_Count = 0;
    ::Bubble& chip = Chip(4, 4, c.chip);
    ::Bubble* shot = Live(6, 4);
    shot->CurrentBubbleType = c.kind;
    EXPECT_EQ(shot->CheckHoneyChipColor(c.chip, &chip), c.broke);
    EXPECT_EQ(Live(4, 4) == nullptr, c.broke);
    EXPECT_EQ(Setter().HoneyChip_Obj_List.empty(), c.broke);
    // Despite how the name may read, the flag is true while the chip is whole, as Chip() sets it,
    // and a break clears it.
    EXPECT_EQ(chip.isHoneyChipInActive, !c.broke);
    EXPECT_EQ(clear.BeforeCollect_Count, c.broke ? 2 : 3);
    // A chip of no colour has no piece to fly: its goal arrives at once instead of staying in flight.
    const bool flies = c.broke && c.chip != CT::None;
    EXPECT_EQ(clear.FloatingCollect_Count, flies ? 1 : 0);
    EXPECT_EQ(clear.Collect_Count, c.broke && !flies ? 2 : 3);
    int ringLeft = 0;
    for (const GameUtils::Cell& n : GameUtils::Neighbours(4, 4)) ringLeft += Live(n.x, n.y) != nullptr;
    EXPECT_EQ(ringLeft, c.broke ? 0 : 6);
    // A break collects the twelve cells of the second ring as well as emptying the six of the
    // first.
    EXPECT_EQ(Destroy().HoneychipList.size(), c.broke ? 12u : 0u);
    // Among the kinds that do not break the chip, the limit of 4 splits plain colours from the
    // rest. A wrong plain colour makes the chip change colour; FeatherBall and O42 leave it alone.
    const bool wrongColour = !c.broke && static_cast<int>(c.kind) <= 4;
    if (wrongColour) {
      EXPECT_NE(chip.CurrentHoneyChipColorType, c.chip);
    } else if (!c.broke) {
      EXPECT_EQ(chip.CurrentHoneyChipColorType, c.chip);
    }
    Destroy().HoneychipList.clear();
  }
}

TEST_F(Neighbours, ChipCheckWithoutAChipDoesNothing) {
  Start("N1");
  // The bubble is green and so is the colour asked for, so only the missing chip can make the
  // answer false.
  EXPECT_FALSE(Live(0, 0)->CheckHoneyChipColor(CT::Green, nullptr));
}

TEST_F(Neighbours, SecondRingIsCollectedInItsOwnOrder) {
  struct Case {
    // One centre on an even row and one on an odd row, because odd rows sit half a cell to the
    // right. One row up, the second ring of (4, 4) has x 2 and 5, while that of (4, 3) has x 3 and
    // 6.
    int x, y;
    Cells cells;
  } cases[] = {
      {4, 4, {{3, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}, {4, 6}, {4, 2}, {5, 6}, {5, 5}, {6, 4}, {5, 2}, {5, 3}}},
      {4, 3, {{3, 1}, {3, 2}, {2, 3}, {3, 4}, {3, 5}, {4, 1}, {4, 5}, {5, 5}, {6, 4}, {6, 3}, {6, 2}, {5, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Start(Rows(8, "N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3"));
    Destroy().HoneychipList.clear();
    // Called on the bubble at (0, 0), far from the centre: the cells depend on the coordinates
    // passed, not on the bubble's own place.
    Live(0, 0)->FindHoneyChipArroundNormalBubble(c.x, c.y);
    EXPECT_EQ(CellsOf(Destroy().HoneychipList), c.cells);
  }
  // Cells off the board and empty cells add nothing.
  Start("N1,N2");
  Destroy().HoneychipList.clear();
  // (1, 0) is filled but belongs to the first ring, so it must not be listed either.
  Live(0, 0)->FindHoneyChipArroundNormalBubble(0, 0);
  EXPECT_TRUE(Destroy().HoneychipList.empty());
}

TEST_F(Neighbours, TurnedBubbleSnapsIntoTheNearestFreeCell) {
  struct Case {
    const char* what;
    int row;  // the free cell nearest to the bubble is (3, row)
    // The distance in rows between this and the free cell decides, in both directions: 7 - 2 = 5
    // is kept, 8 - 2 = 6 and 2 - 8 = -6 are not.
    int chipRow;
    bool wall;
    bool kept;
  } cases[] = {{"near the chip", 2, 6, false, true},
               {"five rows from the chip", 2, 7, false, true},
               {"six rows from the chip", 2, 8, false, false},
               {"six rows the other way", 8, 2, false, false},
               {"it touched a wall", 2, 6, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Rows(10, "0"), GamePlayDatas::GameMode_HoneyChip);
    ::Bubble& chip = Put(0, c.chipRow, BT::T3, "HoneyChip");
    Setter().HoneyChip_Obj_List = {engine::Ref<::Bubble>(&chip)};
    ::Bubble& b = Put(9, 9, BT::Red_Bubble);
    // Takes the bubble off the board again while it stays spawned under the board object, as a
    // bubble that has no cell yet.
    GamePlayDatas::Bubble_Tile.At(9, 9)->reset();
    b.PosX = b.PosY = -1;
    // The wall case uses the same rows as the first case, so this flag alone makes the difference.
    b.isWall_Collision = c.wall;
    engine::Vec3 near = GameUtils::GetPosXY(3, c.row);
    // Slightly off the cell's centre, so the exact position checked later can only come from
    // snapping.
    b.transform().SetLocalPosition({near.x + 0.1f, near.y - 0.1f, 0});
    b.SetPositionHoneyChip();
    EXPECT_EQ(Live(3, c.row) == &b, c.kept);
    EXPECT_EQ(Pool().IsSpawned(b.gameObject()), c.kept);
    if (c.kept) {
      EXPECT_EQ(b.PosX, 3);
      EXPECT_EQ(b.PosY, c.row);
      EXPECT_EQ(b.transform().localPosition(), GameUtils::GetPosXY(3, c.row));
    }
  }
}

}  // namespace neighbours_suite

namespace neighbours_suite {

// A shot that breaks a honey chip on landing is not taken by a spike or a tornado beside it.
TEST_F(Neighbours, AChipBrokenByTheLandingStopsTheSpikeAndTheTornado) {
  // The shot lands at (4, 2), between the chip's ring cell (3, 2) and the block at (5, 2), so both
  // could react to it. Shot and chip are both red, which is what breaks the chip.
  for (BT block : {BT::O45, BT::O46}) {
    SCOPED_TRACE(static_cast<int>(block));
    Start(Rows(8, "0"), GamePlayDatas::GameMode_HoneyChip);
    Chip(2, 2, CT::Red);
    Put(5, 2, block);
    engine::GameObject& slot = *world_->Find("Shoot_StartPos");
    ::Bubble& shot = *Pool().Spawn("Red_Bubble", &slot.transform())->GetComponent<::Bubble>();
    shot.CurrentBubbleType = BT::Red_Bubble;
    shot.SetBubbleImg();
    shot.Shoot();
    // GetPosXY gives a position local to the board, while SetPosition takes a world one, hence the
    // conversion.
    shot.transform().SetPosition(world_->Find("Bubble_Board")->transform().TransformPoint(GameUtils::GetPosXY(4, 2)));
    // Drops the sounds of the shot itself, so the list below holds only those of the landing.
    TakeSounds();
    // Run directly with the shot's own collider, so the landing does not depend on a physics step.
    shot.CheckCollision_Process(*shot.mCircleCollider2D);
    const auto sounds = TakeSounds();
    EXPECT_FALSE(shot.isSpiking);
    EXPECT_FALSE(shot.isTornading);
    EXPECT_NE(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_TORNADO);
    for (const char* s : {"wb2_spikebubble_destroy", "wb2_tornado_hole"})
      EXPECT_EQ(std::find(sounds.begin(), sounds.end(), s), sounds.end()) << s;
    // Without this the checks above would also pass if the landing had done nothing at all.
    EXPECT_EQ(Live(2, 2), nullptr);  // the chip broke
  }
}

}  // namespace neighbours_suite
