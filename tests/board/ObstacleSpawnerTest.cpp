// The pop manager's insects: the spawner of popped markers, the larva and spider-host rules of a pop
// list, the riders' turns and spreads, the field insects' turns and the sweep at a stage reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GameUtils.h"
#include "stage/GamePlay_ComboManager.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using GPD = GamePlayDatas;
using List = GamePlay_DestroyBubble::BubbleList;

namespace spawner_suite {

constexpr double kFrame = 1.0 / 60;

class Spawner : public PlayFixture {
 protected:
  void Start(const std::string& map, int level = 900, int controller = 1) {
    Stage s;
    s.map = map;
    s.controller = controller;
    Build(s, level);
    world_->Advance(3.2);
    GPD::CURRENT_STATE = GPD::STATE_READY;
    TakeSounds();
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  GamePlay_ComboManager& Combo() {
    return *world_->Find("GamePlay_ComboManager")->GetComponent<GamePlay_ComboManager>();
  }
  static ::Bubble* Live(int x, int y) {
    auto* cell = GPD::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  /// Cells (x0..x1, y) as a pop list counted on the pop counter.
  static List Row(int y, int from, int to) {
    List list;
    for (int x = from; x <= to; ++x) list.emplace_back(Live(x, y));
    GPD::DestroyBubble_Count += static_cast<int>(list.size());
    return list;
  }
  void PopAndWait(const List& list, double seconds = 1.2) {
    Destroy().DestroyBubble(*list.front().get(), list);
    world_->Advance(seconds, kFrame);
  }
  static std::string Rows(int n, const std::string& row) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "/" : "") + row;
    return out;
  }
  static std::set<int> RowsOf(const List& list) {
    std::set<int> rows;
    for (const auto& r : list) rows.insert(r->PosY);
    return rows;
  }
  static int Riders(bool ::Bubble::*flag) {
    int n = 0;
    const BubbleGrid& board = GPD::Bubble_Tile;
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x)
        if (::Bubble* b = board.At(x, y)->get(); b && b->*flag) ++n;
    return n;
  }
  void TearDown() override {
    GamePlay_DestroyBubble::IS_DESTROY = false;
    PlayFixture::TearDown();
  }
};

// A group of five reds holding one larva marker pops nothing: all five become larvae after half a
// second, the pop counter comes back to where it was and the combo ends.
TEST_F(Spawner, ALarvaMarkerTurnsItsWholeColourGroupIntoLarvae) {
  Start("N3,N3,N3:O5,N3,N3,N1");
  Combo().current_Combo = 3;
  const int before = GPD::DestroyBubble_Count;
  PopAndWait(Row(0, 0, 4));
  for (int x = 0; x <= 4; ++x) {
    ASSERT_NE(Live(x, 0), nullptr) << x;
    EXPECT_EQ(Live(x, 0)->CurrentBubbleType, BT::Larva) << x;
    EXPECT_EQ(Live(x, 0)->BeforeBubbleType, BT::Red_Bubble) << x;
  }
  EXPECT_EQ(Live(2, 0)->CurrentObstacleType, OT::None);
  EXPECT_EQ(Live(5, 0)->CurrentBubbleType, BT::Green_Bubble);
  EXPECT_EQ(GPD::DestroyBubble_Count, before);
  EXPECT_EQ(Combo().current_Combo, 0);
}

// From level 40 a spider marker in a group keeps its bubble and its neighbours: the rest pops, the
// marked bubble becomes the spider's host and its neighbours webs. Below level 40 the marked bubble
// pops with its group; its web still falls on the neighbours outside the group.
TEST_F(Spawner, ASpiderMarkerKeepsItsHostAndWebFromLevelFortyOn) {
  for (int level : {39, 40}) {
    SCOPED_TRACE(level);
    // (6, 0) holds row 1 up once the group is gone.
    Start("N1,N1,N1:O7,N1,N1,N1,N3/N2,N2,N2,N2,N2,N2", level);
    PopAndWait(Row(0, 0, 5));
    EXPECT_EQ(Live(0, 0), nullptr);
    EXPECT_EQ(Live(4, 0), nullptr);
    EXPECT_EQ(Live(5, 0), nullptr);
    if (level >= 40) {
      ASSERT_NE(Live(2, 0), nullptr);
      EXPECT_EQ(Live(2, 0)->CurrentBubbleType, BT::Spider);
      for (int x : {1, 3}) {
        ASSERT_NE(Live(x, 0), nullptr) << x;
        EXPECT_EQ(Live(x, 0)->CurrentBubbleType, BT::Spider_Arround) << x;
      }
    } else {
      for (int x : {1, 2, 3}) EXPECT_EQ(Live(x, 0), nullptr) << x;
    }
    for (int x : {1, 2}) {
      ASSERT_NE(Live(x, 1), nullptr) << x;
      EXPECT_EQ(Live(x, 1)->CurrentBubbleType, BT::Spider_Arround) << x;
      EXPECT_EQ(Live(x, 1)->BeforeBubbleType, BT::Purple_Bubble) << x;
    }
    EXPECT_EQ(Live(0, 1)->CurrentBubbleType, BT::Purple_Bubble);
  }
}

// Riders go on plain bubbles from nine rows above the lowest occupied row down, never on rows 0 and 1.
TEST_F(Spawner, RiderCandidatesComeFromTheLowestTenRowsButTheTopTwo) {
  struct Case {
    int rows;
    std::set<int> want;
  } cases[] = {{13, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {11, {2, 3, 4, 5, 6, 7, 8, 9, 10}}, {2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    Start(Rows(c.rows, "N1,N2"));
    EXPECT_EQ(RowsOf(Destroy().RiderCandidates()), c.want);
  }
}

// What never carries a rider: a marker, an overlay, a plug, a honey chip, another rider, a falling
// bubble, a block.
TEST_F(Spawner, RiderCandidatesLeaveOutEverythingButPlainBubbles) {
  Start(Rows(4, "N1,N1,N1,N1,N1,N1,N1,N1,N1,N1"));
  auto at = [](int x) { return Live(x, 3); };
  at(0)->CurrentObstacleType = OT::O3;
  at(1)->CurrentObstacleType = OT::O47;
  at(2)->CurrentPlugType = Define_GamePlay::PlugType::P1;
  at(3)->CurrentHoneyChipType = Define_GamePlay::HoneyChipType::T1;
  at(4)->isMosquito = true;
  at(5)->isDroping = true;
  at(6)->CurrentBubbleType = BT::O41;
  at(7)->CurrentObstacle = Define_GamePlay::CurrentObstacle::Spider_Arround;
  std::set<int> columns;
  for (const auto& r : Destroy().RiderCandidates())
    if (r->PosY == 3) columns.insert(r->PosX);
  EXPECT_EQ(columns, (std::set<int>{8, 9}));
}

// A kind spreads over at most its cap of candidates, each drawn once; fewer candidates all get one.
TEST_F(Spawner, SpreadsStopAtTheirCapsAndNeverDoubleUp) {
  struct Case {
    const char* what;
    void (GamePlay_DestroyBubble::*spread)();
    bool ::Bubble::*flag;
    int cap;
  } kinds[] = {{"ladybug", &GamePlay_DestroyBubble::SetLadyBubble, &::Bubble::isLadybug, 10},
               {"mosquito", &GamePlay_DestroyBubble::SetMosquitoBubble, &::Bubble::isMosquito, 5},
               {"mite", &GamePlay_DestroyBubble::SetMiteBubble, &::Bubble::isMite, 4},
               {"firefly", &GamePlay_DestroyBubble::SetFireFlyBubble, &::Bubble::isFireFly, 5}};
  // Rows 0 and 1 are never candidates: 2 + 11, 2 + 7 and 2 + 0 bubbles give 11, 7 and 0 candidates.
  const std::pair<std::string, int> boards[] = {
      {"N1,N1/N1,N1/N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1", 11}, {"N1,N1/N1,N1/N1,N1,N1,N1,N1,N1,N1", 7}, {"N1,N1/N1,N1", 0}};
  for (const auto& [map, candidates] : boards)
    for (const Case& k : kinds) {
      SCOPED_TRACE(std::string(k.what) + " with " + std::to_string(candidates));
      Start(map);
      (Destroy().*k.spread)();
      EXPECT_EQ(Riders(k.flag), std::min(k.cap, candidates));
    }
}

// A mosquito and a mite marker in one group: the mosquitoes come first, the mites go on other bubbles.
TEST_F(Spawner, LaterSpreadsOfOneTurnPassOverTheEarlierRiders) {
  // Row 2 (six plain bubbles) hangs from the greens of row 0, which stay.
  Start("N2,N2,N2,N1,N1,N1,N1,N1/0,0,N1,N1,N1,N1,N1/0,0,N1,N1,N1,N1,N1,N1");
  Live(0, 0)->CurrentObstacleType = OT::O11;
  Live(1, 0)->CurrentObstacleType = OT::O16;
  PopAndWait(Row(0, 0, 2));
  EXPECT_EQ(Riders(&::Bubble::isMosquito), 5);
  EXPECT_EQ(Riders(&::Bubble::isMite), 1);
  int both = 0;
  for (int x = 2; x < 8; ++x) both += Live(x, 2)->isMosquito && Live(x, 2)->isMite;
  EXPECT_EQ(both, 0);
  EXPECT_FALSE(Destroy().isMosquito);
  EXPECT_FALSE(Destroy().isMite);
}

}  // namespace spawner_suite
