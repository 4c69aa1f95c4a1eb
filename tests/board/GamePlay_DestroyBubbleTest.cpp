#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "data/StaticSet.h"
#include "engine/Log.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ScoreManager.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using engine::Vec3;
using List = GamePlay_DestroyBubble::BubbleList;

namespace destroy_suite {

constexpr const char* kPopSound = "wb2_Bubble_Destroy";
constexpr const char* kWoodSound = "wb2_wooden_destroy";
constexpr const char* kRainbowSound = "wb2_Item_Rainbow_Bomb";
constexpr const char* kIceSound = "wb2_larva_disappear";
/// Frames of the timing tests: fine enough to tell 0.05 s steps apart.
constexpr double kFrame = 0.002;

// A play scene with the real managers after its opening scroll, the shot queue left as the level
// start filled it (the pop sequence brings up the next bubble).
class DestroyBubble : public PlayFixture {
 protected:
  void Start(const std::string& map, int controller = 1) {
    BuildMap(map, controller);
    world_->Advance(2.5);
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
    TakeSounds();
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  int Score() { return world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>()->Current_Score; }
  static ::Bubble* Live(int x, int y) {
    auto* cell = GamePlayDatas::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  /// The bubbles of row `y`, columns `from` to `to`, as a pop list counted on the pop counter (as the
  /// match does before it hands the list over).
  static List Row(int y, int from, int to) {
    List list;
    for (int x = from; x <= to; ++x) list.emplace_back(Live(x, y));
    GamePlayDatas::DestroyBubble_Count += static_cast<int>(list.size());
    return list;
  }
  /// Starts the pop sequence of `list` with its first entry as the source.
  void Pop(const List& list) { Destroy().DestroyBubble(*list.front().get(), list); }
  /// Frames until the pop routines are over (IS_DESTROY off), at most `seconds`; the time it took.
  double RunPops(double seconds = 3) {
    double t = 0;
    while (GamePlay_DestroyBubble::IS_DESTROY && t < seconds) {
      world_->Step(kFrame);
      t += kFrame;
    }
    return t;
  }
  void TearDown() override {
    GamePlay_DestroyBubble::IS_DESTROY = false;
    StaticSet::IS_LOG_INGAME = true;
    PlayFixture::TearDown();
  }
};

// Removals start after 0.1 s and follow each other every 0.05 s; from the first removal to the end of
// the turn at least 0.2 s pass, so a short list waits and a long one does not. The pop counter loses
// one per entry; the next bubble comes up as the last removal ends, before that wait.
TEST_F(DestroyBubble, PopsAtAFixedPaceAndEndsNoSoonerThanTheMinimum) {
  struct Case {
    int count;
    double end;
  } cases[] = {{3, 0.1 + 0.2}, {10, 0.1 + 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Start("N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N2");
    const ::Bubble* nextBubble = Shoot().mChangeBubble.get();
    ASSERT_NE(nextBubble, nullptr);
    List list = Row(0, 0, c.count - 1);
    Pop(list);
    EXPECT_TRUE(GamePlay_DestroyBubble::IS_DESTROY);

    std::vector<double> removedAt(c.count, -1);
    std::vector<int> counterAt(c.count, -1);
    double readyAt = -1, endAt = -1;
    for (double t = kFrame; t < 1.5 && endAt < 0; t += kFrame) {
      world_->Step(kFrame);
      for (int x = 0; x < c.count; ++x)
        if (removedAt[x] < 0 && !Live(x, 0)) {
          removedAt[x] = t;
          counterAt[x] = GamePlayDatas::DestroyBubble_Count;
        }
      if (readyAt < 0 && Shoot().mReadyBubble.get() == nextBubble) readyAt = t;
      if (!GamePlay_DestroyBubble::IS_DESTROY) endAt = t;
    }
    for (int x = 0; x < c.count; ++x) {
      EXPECT_NEAR(removedAt[x], 0.1 + 0.05 * x, 0.012) << x;
      EXPECT_EQ(counterAt[x], c.count - x - 1) << x;
    }
    EXPECT_NEAR(readyAt, 0.1 + 0.05 * c.count, 0.015);
    EXPECT_NEAR(endAt, c.end, 0.015);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 0);
    EXPECT_NE(Live(10, 0), nullptr);
  }
}

// The end of a pop list, in order: the colours left are counted, the score switch set and the next
// bubble brought up; only after the wait the board scrolls to its new lowest row and IS_DESTROY ends.
TEST_F(DestroyBubble, EndOfTurnCountsColoursAndBringsTheNextBubbleBeforeTheScroll) {
  std::string map;
  for (int y = 0; y < 11; ++y) map += "N2/";
  map += "N1,N1,N1";  // row 11, the lowest
  Start(map);
  engine::Transform& holder = world_->Find("Bubble_Set")->transform();
  const float restY = holder.localPosition().y;
  Destroy().isScoreAdd = false;
  Pop(Row(11, 0, 2));

  world_->Advance(0.1 + 3 * 0.05 + 0.01, kFrame);  // the last removal is over
  EXPECT_EQ(Destroy().bubbleTypeList, std::vector<BT>{BT::Purple_Bubble});
  EXPECT_TRUE(Destroy().isScoreAdd);
  EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_CHANGING);  // the next bubble moves in
  EXPECT_TRUE(GamePlay_DestroyBubble::IS_DESTROY);
  EXPECT_FLOAT_EQ(holder.localPosition().y, restY);

  world_->Advance(0.05, kFrame);
  EXPECT_FALSE(GamePlay_DestroyBubble::IS_DESTROY);
  EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_SCROLLING);
  world_->Advance(1.0);
  EXPECT_NEAR(holder.localPosition().y, restY - GameUtils::kRowPitch, 0.01);  // one row less to show
}

// Points of a pop list: 20 a scoring bubble. A block in the list costs the first scoring bubble its
// points; stones, ice and special balls score nothing. A stone goes, a hard stone cracks into a stone
// and stays, ice breaks and its bubble stays.
TEST_F(DestroyBubble, ScoresTwentyABubbleLessTheFirstWhenABlockIsInTheList) {
  struct Case {
    const char* map;
    int entries;
    int score;
    std::vector<std::string> left;  // the row's cells afterwards ("" empty)
  } cases[] = {
      {"N1,N1,N1,N1,N1", 5, 100, {"", "", "", "", ""}},
      {"N1,N1,N1,N1,N1,R1:O43", 6, 80, {"", "", "", "", "", ""}},
      {"N1,N1,N1,R1:O44", 4, 40, {"", "", "", "O43"}},
      // ice first in the list: it breaks and stays (later in the list, its popped neighbour would
      // already have thawed it)
      {"N1:O47,N1,N1", 3, 40, {"Red_Bubble", "", ""}},
      {"N1,N1,C1:M1", 3, 40, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Start(c.map);
    if (std::string(c.map).find("O47") != std::string::npos) Live(0, 0)->BeforeBubbleType = BT::Red_Bubble;
    Pop(Row(0, 0, c.entries - 1));
    RunPops();
    EXPECT_EQ(Score(), c.score);
    for (int x = 0; x < c.entries; ++x) {
      const ::Bubble* b = Live(x, 0);
      EXPECT_EQ(b ? std::string(EnumName(b->CurrentBubbleType)) : "", c.left[x]) << x;
    }
    EXPECT_TRUE(Destroy().isScoreAdd);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 0);
  }
}

// What one reset does, by kind: its points and its sound (a wooden block has its own; a rainbow ball
// of a rainbow pop adds the rainbow blast). A cleared score switch swallows one bubble's points.
TEST_F(DestroyBubble, ResetBubbleScoresAndSoundsByKind) {
  struct Case {
    const char* cell;
    bool scoreSwitch;
    bool rainbowPop;
    int points;
    std::vector<std::string> sounds;
  } cases[] = {
      {"N1", true, false, 20, {kPopSound}},
      {"N1", false, false, 0, {kPopSound}},
      // an insect marker resets the combo first (its covers open), then its fly comes out
      {"N3:O1", true, false, 20, {"wb2_Pot_Open", "wb2_Fly_Appear", kPopSound}},
      {"R1:O49", true, false, 20, {kPopSound, "wb2_smoke_destroy"}},
      {"R1:O42", true, false, 0, {kWoodSound}},
      {"R1:O41", true, false, 0, {kPopSound}},
      {"R1:O43", true, false, 0, {kPopSound}},
      {"C1:M1", true, false, 0, {kPopSound}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Start(std::string(c.cell) + ",N2");
    Destroy().isScoreAdd = c.scoreSwitch;
    Destroy().isRainbow = c.rainbowPop;
    Destroy().ResetBubble(0, 0);
    EXPECT_EQ(Live(0, 0), nullptr);
    EXPECT_EQ(Score(), c.points);
    EXPECT_EQ(TakeSounds(), c.sounds);
    EXPECT_TRUE(Destroy().isScoreAdd);
    Destroy().isRainbow = false;
  }
  // A rainbow ball popped by its own rainbow pop blasts, and scores nothing.
  Start("N1,N2");
  ::Bubble& ball = *Live(0, 0);
  ball.CurrentBubbleType = BT::RainBowBall;
  Destroy().isRainbow = true;
  Destroy().ResetBubble(0, 0);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{kRainbowSound, kPopSound}));
  EXPECT_EQ(Score(), 0);
}

// A plugged hive popped in a plug stage is a goal: one item fewer on the board and one goal fewer to go.
TEST_F(DestroyBubble, PluggedHiveIsAGoalInAPlugStageOnly) {
  for (int controller : {GamePlayDatas::GameMode_Plug, GamePlayDatas::GameMode_Collect}) {
    SCOPED_TRACE(controller);
    Start("N1:P1,N2", controller);
    GamePlay_GameClearManager& clear = *world_->Find("GamePlay_GameClearManager")->GetComponent<GamePlay_GameClearManager>();
    clear.Collect_Count = 3;
    clear.BeforeCollect_Count = 3;
    clear.ClearCondition_total = 3;
    Destroy().ResetBubble(0, 0);
    const bool plug = controller == GamePlayDatas::GameMode_Plug;
    EXPECT_EQ(clear.Collect_Count, plug ? 2 : 3);
    EXPECT_EQ(clear.BeforeCollect_Count, plug ? 2 : 3);
    EXPECT_EQ(clear.ClearCondition_current, plug ? 1 : 0);
  }
}

// The pop sequence of a rainbow ball holds isRainbow during its removals; the ball itself blasts.
TEST_F(DestroyBubble, RainbowSourceHoldsTheRainbowSwitchWhileItsBubblesGo) {
  Start("N1,N1,N1,N2");
  Live(0, 0)->CurrentBubbleType = BT::RainBowBall;
  Pop(Row(0, 0, 2));
  EXPECT_TRUE(Destroy().isRainbow);
  world_->Advance(0.12, kFrame);
  EXPECT_TRUE(Destroy().isRainbow);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{kRainbowSound, kPopSound}));
  RunPops();
  EXPECT_FALSE(Destroy().isRainbow);
  EXPECT_EQ(Score(), 40);
}

// Entries already removed (a bubble listed twice, or shared with an overlapping list) are passed over,
// yet each still takes its place in the pace and one off the pop counter. The routines share one
// IS_DESTROY: the first to finish clears it.
TEST_F(DestroyBubble, OverlappingPopListsShareTheirBubblesAndTheDestroyFlag) {
  Start("N1,N1,N1,N1,N1,N2");
  List first = Row(0, 0, 2);
  Pop(first);
  world_->Advance(0.05, kFrame);
  List second = Row(0, 2, 4);  // (2, 0) is in both lists
  Pop(second);
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 6);

  world_->Advance(0.26, kFrame);  // the first has ended: 0.1 + 0.2
  EXPECT_FALSE(GamePlay_DestroyBubble::IS_DESTROY);
  EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 0);
  world_->Advance(0.1, kFrame);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(Live(x, 0), nullptr) << x;
  EXPECT_EQ(Score(), 5 * 20);  // the shared bubble scores once
  EXPECT_NE(Live(5, 0), nullptr);
}

// The diagnostic lines of the block scan and of breaking ice are written with the in-game log off.
TEST_F(DestroyBubble, DiagnosticLinesAreWrittenWithTheInGameLogOff) {
  // The ice comes first in the list: a popped neighbour would otherwise thaw it before its turn.
  Start("N1:O47,N1:O1,R1:O41,N2:O2");
  Live(0, 0)->BeforeBubbleType = BT::Green_Bubble;
  StaticSet::IS_LOG_INGAME = false;
  engine::LogCapture log;
  Pop(Row(0, 0, 3));
  RunPops();
  EXPECT_TRUE(log.Contains("!!!! B :Green_Bubble, 0, "));
  EXPECT_TRUE(log.Contains("!!!! B :Green_Bubble, 1, "));
  EXPECT_TRUE(log.Contains("!!!! A :O41, 2, "));
  EXPECT_FALSE(log.Contains("!!!! B :Purple_Bubble"));  // the scan ends at the first block
  EXPECT_TRUE(log.Contains("!!!! :Green_Bubble, 0, "));  // the ice breaks
  std::vector<std::string> sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), kPopSound), sounds.end());
}

// RemoveDestroyList takes out every entry of the cell, one off the pop counter each, but keeps a
// rainbow ball and a stone.
TEST_F(DestroyBubble, RemoveDestroyListKeepsRainbowBallsAndStones) {
  struct Case {
    const char* cell;
    BT kind;
    bool removed;
  } cases[] = {
      {"N1", BT::Green_Bubble, true}, {"R1:O43", BT::O43, false}, {"R1:O44", BT::O44, false}, {"N1", BT::RainBowBall, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Start(std::string(c.cell) + ",N2");
    Live(0, 0)->CurrentBubbleType = c.kind;
    List list{engine::Ref<::Bubble>(Live(1, 0)), engine::Ref<::Bubble>(Live(0, 0)), engine::Ref<::Bubble>(Live(0, 0))};
    GamePlayDatas::DestroyBubble_Count = 3;
    Destroy().RemoveDestroyList(list, 0, 0);
    EXPECT_EQ(list.size(), c.removed ? 1u : 3u);
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, c.removed ? 1 : 3);
    EXPECT_EQ(list.front().get(), Live(1, 0));
  }
}

// The hammer waits 0.2 s, then removes the hit bubble and its neighbours but for bees, the honey-chip
// ring and chips of kinds T1 and T3.
TEST_F(DestroyBubble, HammerRemovesTheHitBubbleAndItsNeighboursButForKeptKinds) {
  Start("N1,N1,N2,N3/N4,N1,N2/N3,N3");
  Live(1, 0)->CurrentBubbleType = BT::D1;
  Live(1, 1)->CurrentBubbleType = BT::T1;
  Live(2, 1)->CurrentBubbleType = BT::Q2;
  GamePlay_DestroyBubble& d = Destroy();
  d.isHammer = true;
  d.isScoreAdd = false;
  d.DestroyHammer(*Live(0, 1));
  EXPECT_TRUE(GamePlay_DestroyBubble::IS_DESTROY);
  world_->Advance(0.19, kFrame);
  EXPECT_NE(Live(0, 1), nullptr);
  world_->Advance(0.02, kFrame);
  // (0, 1) on an odd row: left (-1, 1), right (1, 1), below (1, 2) and (0, 2), above (1, 0) and (0, 0).
  EXPECT_EQ(Live(0, 1), nullptr);
  EXPECT_NE(Live(1, 1), nullptr);  // T1
  EXPECT_EQ(Live(1, 2), nullptr);
  EXPECT_EQ(Live(0, 2), nullptr);
  EXPECT_NE(Live(1, 0), nullptr);  // D1
  EXPECT_EQ(Live(0, 0), nullptr);
  EXPECT_NE(Live(2, 1), nullptr);  // not a neighbour
  EXPECT_NE(Live(2, 0), nullptr);
  EXPECT_TRUE(d.isScoreAdd);
  EXPECT_TRUE(GamePlay_DestroyBubble::IS_DESTROY);  // the booster's turn end clears it
}

// The spider host goes 0.5 s after the call, unless a retry is being set up; the routine ends the turn.
TEST_F(DestroyBubble, SpiderHostGoesAfterHalfASecondUnlessRetrying) {
  for (bool retrying : {false, true}) {
    SCOPED_TRACE(retrying);
    Start("N1,N2");
    GamePlayDatas::isRetrying = retrying;
    Destroy().DestroySpider(*Live(0, 0));
    EXPECT_TRUE(GamePlay_DestroyBubble::IS_DESTROY);
    world_->Advance(0.48, kFrame);
    EXPECT_NE(Live(0, 0), nullptr);
    world_->Advance(0.04, kFrame);
    EXPECT_EQ(Live(0, 0) == nullptr, !retrying);
    EXPECT_FALSE(GamePlay_DestroyBubble::IS_DESTROY);
    GamePlayDatas::isRetrying = false;
  }
}

// The tornado pull moves the bubble onto the tornado at depth -203 and shrinks it in 0.5 s; then the
// tornado's own routine pops it and hands the turn on.
TEST_F(DestroyBubble, TornadoPullMovesTheBubbleIntoTheTornadoThenPopsIt) {
  Start("N1,0,0,N2/0,0,N3");
  ::Bubble& pulled = *Live(0, 0);
  ::Bubble& tornado = *Live(2, 1);
  const Vec3 t = tornado.transform().position();
  const float start = std::hypot(pulled.transform().position().x - t.x, pulled.transform().position().y - t.y);
  Destroy().MoveToTornado(pulled, tornado);
  EXPECT_FLOAT_EQ(pulled.transform().position().z, -203);
  world_->Advance(0.25, kFrame);
  EXPECT_GT(pulled.transform().localScale().x, 0.1f);
  world_->Advance(0.2, kFrame);
  const Vec3 p = pulled.transform().position();
  EXPECT_LT(std::hypot(p.x - t.x, p.y - t.y), 0.15f * start);
  EXPECT_FLOAT_EQ(p.z, -203);
  EXPECT_LT(pulled.transform().localScale().x, 0.1f);
  world_->Advance(0.1, kFrame);
  EXPECT_EQ(Live(0, 0), nullptr);
  EXPECT_FALSE(Pool().IsSpawned(pulled.gameObject()));
  // Pooled again at its resting scale: the pull's last step did not reach it.
  EXPECT_EQ(pulled.transform().localScale(), (Vec3{0.65f, 0.65f, 1}));
}

}  // namespace destroy_suite
