#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_BubbleSetterScroll.h"
#include "board/GameUtils.h"
#include "data/StaticSet.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"

using namespace board_test;
using GPD = GamePlayDatas;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using HCT = Define_GamePlay::HoneyChipType;

namespace turn_suite {

class BoardTurn : public PlayFixture {
 protected:
  void TearDown() override {
    BoardScrollHooks::bannerShowing.reset();
    PlayFixture::TearDown();
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  /// Builds the map as `level` and lets the start scroll end.
  void Start(const std::string& map, int level = 900, int controller = 1) {
    Stage s;
    s.map = map;
    s.controller = controller;
    Build(s, level);
    Advance(2.5);
    BoardScrollHooks::bannerShowing = false;
  }
  Bubble* Live(int x, int y) {
    auto* cell = GPD::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  bool Frozen(int x, int y) { return Live(x, y) && Live(x, y)->CurrentObstacleType == OT::O47; }
  /// One end of turn from a shot that ended.
  void Hub() {
    GPD::CURRENT_STATE = GPD::STATE_SHOOT;
    Setter().CheckBossModeChange();
  }
};

// Rows 2 and 3: two ice bubbles on row 2 (columns 1 and 4), plain bubbles under them on row 3.
const char* kTwoIce = "N1,N1,N1,N1,N1/N1,N1,N1,N1,N1/N1,N1,N1,N1,N1/N2,N2,N2,N2,N2";

TEST_F(BoardTurn, IceSpreadsOneBubbleATurnFromLevel291FirstInScanOrder) {
  for (int level : {290, 291}) {
    SCOPED_TRACE(level);
    Start(kTwoIce, level);
    Live(1, 2)->SetIceBubble();
    Live(4, 2)->SetIceBubble();
    Hub();
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    if (level == 290) {
      for (int x = 0; x < 5; ++x) EXPECT_FALSE(Frozen(x, 3)) << x;
      continue;
    }
    // The first ice in scan order freezes its lower left neighbour; the other ice waits.
    EXPECT_TRUE(Frozen(0, 3));
    EXPECT_EQ(Live(0, 3)->BeforeBubbleType, BT::Purple_Bubble);
    EXPECT_FALSE(Frozen(1, 3));
    EXPECT_FALSE(Frozen(3, 3));
    EXPECT_FALSE(Frozen(4, 3));
    // Next turn its lower left is ice already: the lower right freezes.
    Hub();
    EXPECT_TRUE(Frozen(1, 3));
    EXPECT_FALSE(Frozen(3, 3));
  }
}

TEST_F(BoardTurn, IceNeverSpreadsOntoWhatMayNotFreeze) {
  // The ice at (0, 2) has one lower neighbour, (0, 3); the ice at (0, 0) only row 1 under it.
  struct Case {
    const char* name;
    std::function<void(Bubble&)> change;
    bool freezes;
  } cases[] = {
      {"plain colour", [](Bubble&) {}, true},
      {"stone", [](Bubble& b) { b.CurrentBubbleType = BT::O43; }, false},
      {"collect bubble", [](Bubble& b) { b.CurrentBubbleType = BT::Q1; }, false},
      {"marker", [](Bubble& b) { b.CurrentObstacleType = OT::O1; }, false},
      {"spider web", [](Bubble& b) { b.CurrentObstacle = Define_GamePlay::CurrentObstacle::Spider_Arround; }, false},
      {"ladybug", [](Bubble& b) { b.isLadybug = true; }, false},
      {"firefly", [](Bubble& b) { b.isFireFly = true; }, false},
      {"plug", [](Bubble& b) { b.CurrentPlugType = Define_GamePlay::PlugType::P1; }, false},
      {"honey chip", [](Bubble& b) { b.CurrentHoneyChipType = HCT::T2; }, false},
      {"falling", [](Bubble& b) { b.isDroping = true; }, false},
      {"ice broken this turn", [](Bubble& b) { b.isBreakingIce = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("N1/N1/N1/N2", 291);
    Live(0, 0)->SetIceBubble();
    Live(0, 2)->SetIceBubble();
    c.change(*Live(0, 3));
    Hub();
    EXPECT_FALSE(Frozen(0, 1)) << "rows 0 and 1 never freeze";
    EXPECT_EQ(Frozen(0, 3), c.freezes);
    for (int y = 0; y < 4; ++y) EXPECT_FALSE(Live(0, y)->isBreakingIce) << y;
  }
}

TEST_F(BoardTurn, ReadyUnlessHeld) {
  struct Case {
    int before;
    bool dungBeetle;
    int after;
  } cases[] = {
      {GPD::STATE_SHOOT, false, GPD::STATE_READY},
      {GPD::STATE_SCROLLING, false, GPD::STATE_READY},
      {GPD::STATE_CHANGING, false, GPD::STATE_CHANGING},
      {GPD::STATE_SHOOT, true, GPD::STATE_SHOOT},
  };
  Start("N1,N2");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << (c.dungBeetle ? " beetle" : ""));
    Shoot().isDungBeetle_Start = c.dungBeetle;
    GPD::CURRENT_STATE = c.before;
    Setter().CheckBossModeChange();
    EXPECT_EQ(GPD::CURRENT_STATE, c.after);
  }
}

TEST_F(BoardTurn, AFireballReadyIsReplacedBeforeTheStateIsLogged) {
  Start("N1,N2");
  StaticSet::IS_LOG_INGAME = true;
  Bubble* spent = Shoot().mReadyBubble.get();
  Bubble* next = Shoot().mChangeBubble.get();
  ASSERT_TRUE(spent && next);
  spent->CurrentBubbleType = BT::FireBall;
  engine::LogCapture log;
  Hub();
  EXPECT_EQ(Shoot().mReadyBubble.get(), next);
  // The refill moved the next bubble in first (STATE_CHANGING), and the hub left that state alone.
  EXPECT_TRUE(log.Contains("?!?!?!?!?!?!?!?!? = 2"));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_CHANGING);
}

TEST_F(BoardTurn, AnEndedLevelGetsNoIceNorRotationButTheBossStillStirs) {
  for (int state : {GPD::STATE_SUCCESS, GPD::STATE_FAILED}) {
    SCOPED_TRACE(state);
    Start("N1/N1/N1/N2", 291);
    Live(0, 2)->SetIceBubble();
    GPD::CURRENT_STATE = state;
    Setter().CheckBossModeChange();
    EXPECT_EQ(GPD::CURRENT_STATE, state);
    EXPECT_FALSE(Frozen(0, 3));

    Start("0,0,0,0,0,R1:T3", 900, GPD::GameMode_HoneyChip);
    GPD::CURRENT_STATE = state;
    Setter().CheckBossModeChange();
    Advance(1.2);
    EXPECT_EQ(GPD::CURRENT_STATE, state);
    EXPECT_FALSE(Setter().isRotatingT3);
    EXPECT_FLOAT_EQ(Live(5, 0)->transform().localEulerAngles().z, 0);

    Start("N1,R1:F1,N2", 900, GPD::GameMode_Boss);
    ASSERT_EQ(Setter().boss_Obj_List.size(), 1u);
    auto* body = Setter().boss_Obj_List[0].get()->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    body->SetIsKinematic(true);
    GPD::CURRENT_STATE = state;
    Setter().CheckBossModeChange();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(GPD::CURRENT_STATE, state);
  }
}

TEST_F(BoardTurn, TheTurnScrollEndsInTheHub) {
  // Twelve rows: the lowest row 11 lies below its place, so the turn scroll moves the board first.
  std::string map;
  for (int y = 0; y < 12; ++y) map += (y ? "/" : "") + std::string("N1,N2");
  Start(map, 291);
  Live(0, 10)->SetIceBubble();
  world_->Find("Bubble_Set")->transform().SetLocalPosition({0, 0, 0});
  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  Setter().SetBubblePositionTop();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SCROLLING);
  EXPECT_FALSE(Frozen(0, 11));
  Advance(1.3);
  EXPECT_NEAR(world_->Find("Bubble_Set")->transform().localPosition().y, GamePlay_BubbleSetter::ScrollTarget(11), 1e-4f);
  EXPECT_TRUE(Frozen(0, 11));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

// A T3 chip at (5, 2) in its ring of D1 cells, with a plain bubble hanging at (7, 2), two cells right.
std::string ChipMap() {
  return "0/0,0,0,0,R1:D1,R1:D1/0,0,0,0,R1:D1,R1:T3,R1:D1,N1/0,0,0,0,R1:D1,R1:D1";
}

TEST_F(BoardTurn, AT3ChipInPlayTurnsItsGroupBy60DegreesAfterTheTurnScroll) {
  Start(ChipMap(), 900, GPD::GameMode_HoneyChip);
  Bubble* chip = Live(5, 2);
  Bubble* hanging = Live(7, 2);
  ASSERT_TRUE(chip && hanging);
  ASSERT_EQ(chip->CurrentHoneyChipType, HCT::T3);
  ASSERT_TRUE(chip->isHoneyChipInActive);
  engine::Transform& board = world_->Find("Bubble_Board")->transform();

  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  Setter().SetBubblePositionTop();  // a short board in place: straight to the hub
  EXPECT_TRUE(Setter().isRotatingT3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SCROLLING);
  Advance(0.45);
  EXPECT_FLOAT_EQ(chip->transform().localEulerAngles().z, 0);  // waits 0.5 s
  Advance(0.3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SCROLLING);
  EXPECT_EQ(hanging->transform().parent(), &chip->transform());
  EXPECT_TRUE(hanging->isHoneyChipChild);
  Advance(0.4);

  EXPECT_NEAR(chip->transform().localEulerAngles().z, 300, 1e-3);
  EXPECT_FALSE(Setter().isRotatingT3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  // Turned clockwise about the chip: two cells right becomes two rows down, one cell right.
  EXPECT_EQ(Live(7, 2), nullptr);
  EXPECT_EQ(Live(6, 4), hanging);
  EXPECT_EQ(hanging->PosX, 6);
  EXPECT_EQ(hanging->PosY, 4);
  EXPECT_EQ(hanging->transform().parent(), &board);
  EXPECT_FALSE(hanging->isHoneyChipChild);
  EXPECT_EQ(hanging->transform().localPosition(), GameUtils::GetPosXY(6, 4));
  // The chip keeps its cell; its ring stays with it and on the board, each ring cell where it turned to.
  EXPECT_EQ(Live(5, 2), chip);
  int ring = 0;
  for (auto [x, y] : GameUtils::Neighbours(5, 2)) {
    Bubble* d = Live(x, y);
    ASSERT_NE(d, nullptr) << x << "," << y;
    EXPECT_EQ(d->CurrentBubbleType, BT::D1);
    EXPECT_EQ(d->transform().parent(), &chip->transform());
    EXPECT_EQ(d->PosX, x);
    EXPECT_EQ(d->PosY, y);
    engine::Vec3 at = board.InverseTransformPoint(d->transform().position());
    engine::Vec3 cell = GameUtils::GetPosXY(x, y);
    EXPECT_NEAR(std::hypot(at.x - cell.x, at.y - cell.y), 0, 0.05) << x << "," << y;
    ++ring;
  }
  EXPECT_EQ(ring, 6);

  // The next turn turns the group again, ring included.
  Hub();
  Advance(1.2);
  EXPECT_NEAR(chip->transform().localEulerAngles().z, 240, 1e-3);
  EXPECT_EQ(Live(6, 4), nullptr);
  ASSERT_NE(hanging->PosX, -1);
  EXPECT_EQ(Live(hanging->PosX, hanging->PosY), hanging);
  EXPECT_EQ(hanging->PosY, 4);
  EXPECT_EQ(hanging->PosX, 4);
}

TEST_F(BoardTurn, OnlyAT3ChipInPlayTurns) {
  struct Case {
    const char* lastRow;
    bool inPlay;
    bool startsTurn;  // the hub holds the state for a turn
  } cases[] = {
      {"0,0,0,0,0,R1:T1", true, false},
      {"0,0,0,0,0,R1:T2", true, false},
      {"0,0,0,0,0,R1:T3", true, true},
      // Not yet in play: the routine finds nothing to turn and hands the turn back after its wait.
      {"0,0,0,0,0,R1:T3", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lastRow << (c.inPlay ? "" : " not in play"));
    Start(std::string("N1/") + c.lastRow, 900, GPD::GameMode_HoneyChip);
    Bubble* chip = Live(5, 1);
    ASSERT_NE(chip, nullptr);
    chip->isHoneyChipInActive = c.inPlay;
    Hub();
    EXPECT_EQ(GPD::CURRENT_STATE, c.startsTurn ? GPD::STATE_SCROLLING : GPD::STATE_READY);
    Advance(1.2);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    EXPECT_FALSE(Setter().isRotatingT3);
    const bool turned = c.startsTurn && c.inPlay;
    EXPECT_NEAR(chip->transform().localEulerAngles().z, turned ? 300 : 0, 1e-3);
  }
}

TEST_F(BoardTurn, ALostShotStartsTheTurnAndADecidedLevelKeepsItsEnd) {
  Start("0,0,0,0,0,R1:T3", 900, GPD::GameMode_HoneyChip);
  Bubble* chip = Live(5, 0);
  // A shot that ends without landing starts the turn, then the clear check decides the level.
  Setter().RotatingT3HoneyChipStart();
  EXPECT_TRUE(Setter().isRotatingT3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SCROLLING);
  GPD::CURRENT_STATE = GPD::STATE_FAILED;
  // A second start while turning, and the hub, leave the turn alone.
  Setter().RotatingT3HoneyChipStart();
  Setter().CheckBossModeChange();
  Advance(1.2);
  EXPECT_NEAR(chip->transform().localEulerAngles().z, 300, 1e-3);
  EXPECT_FALSE(Setter().isRotatingT3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_FAILED);
}

TEST_F(BoardTurn, ALostShotHoldsTheCannonUntilTheTurnEndsWhateverChipIsLast) {
  // A turning chip first, a plain one last: the turn still starts, and the hub that follows the lost shot
  // leaves the state alone until the turn has ended.
  Start("0,0,R1:T3,0,0,R1:T1", 900, GPD::GameMode_HoneyChip);
  Bubble* turning = Live(2, 0);
  turning->isHoneyChipInActive = true;
  ASSERT_EQ(Setter().HoneyChip_Obj_List.back().get(), Live(5, 0));
  Setter().RotatingT3HoneyChipStart();
  Setter().CheckBossModeChange();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SCROLLING);
  Advance(0.6);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SCROLLING) << "turning";
  Advance(0.6);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_FALSE(Setter().isRotatingT3);
  EXPECT_NEAR(turning->transform().localEulerAngles().z, 300, 1e-3);
}

TEST_F(BoardTurn, RotationStartWithoutChipsDoesNothing) {
  Start("N1,N2", 900, GPD::GameMode_HoneyChip);
  ASSERT_TRUE(Setter().HoneyChip_Obj_List.empty());
  GPD::CURRENT_STATE = GPD::STATE_SHOOT;
  Setter().RotatingT3HoneyChipStart();
  EXPECT_FALSE(Setter().isRotatingT3);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SHOOT);
  Setter().CheckBossModeChange();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

}  // namespace turn_suite
