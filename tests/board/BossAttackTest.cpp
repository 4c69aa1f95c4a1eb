// The queue's rules that take the cannon or the board from the player: the queen's attack after every
// fifth counted shot of a Boss stage, and the stink bug's two forced shots.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "data/StaticSet.h"
#include "engine/Log.h"
#include "obstacles/QueenAnimation_Manager.h"
#include "stage/GamePlay_GameClearManager.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using GPD = GamePlayDatas;

namespace boss_suite {

constexpr double kFrame = 1.0 / 60;

class BossAttack : public PlayFixture {
 protected:
  /// A Boss stage of `map` with the attack `pot` ("mode,count").
  void StartBoss(const std::string& map, const std::string& pot) {
    Stage s;
    s.map = map;
    s.controller = GPD::GameMode_Boss;
    s.pot = pot;
    Build(s);
    world_->Advance(3.2);
    GPD::CURRENT_STATE = GPD::STATE_READY;
    TakeSounds();
  }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  QueenAnimation_Manager& Queen() { return *Shoot().queenAnimation_Manager.get(); }
  static ::Bubble* Live(int x, int y) {
    auto* cell = GPD::Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  /// The kinds (or markers) of the live board, row by row.
  static std::vector<int> Snapshot(bool markers) {
    std::vector<int> out;
    const BubbleGrid& board = GPD::Bubble_Tile;
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x)
        if (::Bubble* b = board.At(x, y)->get())
          out.push_back(markers ? static_cast<int>(b->CurrentObstacleType) : static_cast<int>(b->CurrentBubbleType));
  return out;
  }
};

// Four shots fill the gauge; the fifth's turn end attacks: STATE_BOSSATTACK, the count and gauge back
// to 0, BossAttack_Count bubbles changed, and STATE_READY about 1.3 s later.
TEST_F(BossAttack, TheFifthCountedShotsTurnEndAttacks) {
  StartBoss("N1,N1,N1,N1,N1,N1,0,0,0,0,0,R1:F1/N2,N2,N2,N2,N2", "0,3");
  Clear().BeforeCollect_Count = Clear().Collect_Count = 5;  // the goal stays open whatever falls
  for (int i = 1; i <= 4; ++i) {
    Shoot().BossMode_ShootCount();
    EXPECT_EQ(Queen().GaugeCount, i);
    Shoot().Check_BossMode_ShootingCount();
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  }
  const std::vector<int> before = Snapshot(false);
  Shoot().BossMode_ShootCount();
  Shoot().Check_BossMode_ShootingCount();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_BOSSATTACK);
  EXPECT_EQ(Shoot().Shooting_Count, 0);
  EXPECT_EQ(Queen().GaugeCount, 0);
  EXPECT_EQ(Queen().CurrentQueenAnimType, Queen::Queen_AnimType::Attack);
  const std::vector<int> after = Snapshot(false);
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  EXPECT_EQ(changed, 3);
  // The refill of the same turn end does not hand the turn back meanwhile.
  Shoot().MoveToShootPoint();
  world_->Advance(0.3, kFrame);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_BOSSATTACK);
  world_->Advance(0.9, kFrame);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_BOSSATTACK);
  world_->Advance(0.2, kFrame);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

// Candidates: plain bubbles with nothing on them in the rows from nine above the lowest down; a marker
// mode plants its marker; with fewer candidates than the count each is hit once.
TEST_F(BossAttack, OnlyPlainBubblesNearTheBottomAreAttacked) {
  std::string map;
  for (int y = 0; y < 12; ++y) map += (y ? "/" : "") + std::string(y ? "N1,N1" : "N1,N1,0,0,0,0,0,0,0,0,0,R1:F1");
  StartBoss(map, "3,50");
  Live(0, 11)->CurrentObstacleType = OT::O5;
  Live(1, 11)->isLadybug = true;
  Live(0, 10)->CurrentPlugType = Define_GamePlay::PlugType::P1;
  Live(1, 10)->isDroping = true;
  std::set<std::pair<int, int>> want;
  for (int y = 2; y <= 9; ++y)
    for (int x = 0; x < 2; ++x) want.insert({x, y});
  std::set<std::pair<int, int>> got;
  for (const auto& r : Shoot().BossAttackCandidates()) got.insert({r->PosX, r->PosY});
  EXPECT_EQ(got, want);

  Shoot().Shooting_Count = 5;
  Shoot().Check_BossMode_ShootingCount();
  for (auto [x, y] : want) EXPECT_EQ(Live(x, y)->CurrentObstacleType, OT::O3) << x << "," << y;
  EXPECT_EQ(Live(0, 1)->CurrentObstacleType, OT::None);
  EXPECT_EQ(Live(0, 11)->CurrentObstacleType, OT::O5);
}

// Mode 0 always gives another colour, by the table.
TEST_F(BossAttack, RecolouringAlwaysChangesTheColour) {
  const std::set<BT> table[] = {{BT::Purple_Bubble, BT::Red_Bubble, BT::Yellow_Bubble},
                                {BT::Green_Bubble, BT::Red_Bubble, BT::Yellow_Bubble},
                                {BT::Green_Bubble, BT::Purple_Bubble, BT::Yellow_Bubble},
                                {BT::Green_Bubble, BT::Red_Bubble, BT::Purple_Bubble}};
  for (int k = 1; k <= 4; ++k) {
    std::set<BT> seen;
    for (int i = 0; i < 200; ++i) seen.insert(GamePlay_ShootManager::CheckChangeBubbleColor(static_cast<BT>(k)));
    EXPECT_EQ(seen, table[k - 1]) << k;
  }
  EXPECT_EQ(GamePlay_ShootManager::CheckChangeBubbleColor(BT::O41), BT::O41);
}

// An attack that changes nothing hands the turn back at once; a stage decided on the fifth shot is not
// attacked; no balls left empties the gauge.
TEST_F(BossAttack, NoAttackHoldsTheTurnOrOverridesTheEnd) {
  StartBoss("R1:O41,R1:O41,0,0,0,0,0,0,0,0,0,R1:F1", "0,3");  // blocks only: no candidate
  Shoot().Shooting_Count = 5;
  Shoot().Check_BossMode_ShootingCount();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);

  StartBoss("N1,N1,N1,0,0,0,0,0,0,0,0,R1:F1", "0,3");
  Shoot().Shooting_Count = 5;
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  const std::vector<int> before = Snapshot(false);
  Shoot().Check_BossMode_ShootingCount();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SUCCESS);
  EXPECT_EQ(Snapshot(false), before);

  GPD::CURRENT_STATE = GPD::STATE_READY;
  Shoot().ballCount = Shoot().Ball_Count_Kathy = 0;
  Shoot().Check_BossMode_ShootingCount();
  EXPECT_EQ(Shoot().Shooting_Count, 0);
  EXPECT_EQ(Queen().GaugeCount, 0);
}

// The projectile flies from the queen to its bubble in 0.3 s; the bubble shows its change on arrival.
TEST_F(BossAttack, AProjectileFliesToEachChangedBubble) {
  StartBoss("N1,N1,N1,0,0,0,0,0,0,0,0,R1:F1", "7,1");
  Shoot().Shooting_Count = 5;
  Shoot().Check_BossMode_ShootingCount();
  ::Bubble* hit = nullptr;
  for (int x = 0; x < 3; ++x)
    if (Live(x, 0)->CurrentObstacleType == OT::O7) hit = Live(x, 0);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->MarkerSprite(), "");
  EXPECT_EQ(Pool().SpawnedCount("Attack_Bubble_Green"), 1);
  world_->Advance(0.35, kFrame);
  EXPECT_EQ(Pool().SpawnedCount("Attack_Bubble_Green"), 0);
  EXPECT_EQ(hit->MarkerSprite(), "Bubble_character_07_Spider");
  EXPECT_EQ(Pool().SpawnedCount("Eff_Queen_Attack"), 1);
  auto sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "wb2_Queen_Translate"), sounds.end());
  world_->Advance(1.0, kFrame);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Queen_Attack"), 0);
  EXPECT_EQ(Pool().SpawnedCount("Eff_Boss_Gauge"), 0);
}

class StinkBug : public BossAttack {
 protected:
  void StartPlain(int balls) {
    Stage s;
    // A goal of five bees keeps the stage open.
    s.map = "N1,N2,N3,N4,N1,N2,N3,N4/N2,N3,N4,N1,N2,N3,N4";
    s.pot = "5";
    s.balls = std::to_string(balls);
    Build(s);
    world_->Advance(3.2);
    GPD::CURRENT_STATE = GPD::STATE_READY;
    TakeSounds();
    shots_ = Shoot().BallsLeft();
  }
  /// A stink bug has just arrived (two forced shots) and the refill that follows it has ended.
  void StinkBugArrives() {
    Destroy().isStinkBug = true;
    Destroy().StinkBug_Count = 2;
    StaticSet::IS_LOG_INGAME = true;
    Shoot().ScheduleStinkBugShot();
  }
  int Fired() { return shots_ - Shoot().BallsLeft(); }
  int shots_ = 0;
};

// With balls enough the stink bug fires two shots, 1.3 s and 1 s after the refills; with one ball left
// it fires that one after 1 s. The shots are the stink bug's: the state stays STATE_SHOOT until then.
TEST_F(StinkBug, ForcedShotsFollowTheRefills) {
  struct Case {
    int balls;
    double firstDelay;
    int shots;
  } cases[] = {{10, 1.3, 2}, {1, 1.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balls);
    StartPlain(c.balls);
    StinkBugArrives();
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SHOOT);
    world_->Advance(c.firstDelay - 0.05, kFrame);
    EXPECT_EQ(Fired(), 0);
    world_->Advance(0.1, kFrame);
    EXPECT_EQ(Fired(), 1);
    // The flight, the landing and the refill run on their own; the next forced shot follows.
    world_->Advance(6.0, kFrame);
    EXPECT_EQ(Fired(), c.shots);
    EXPECT_FALSE(Destroy().isStinkBug);
  }
}

// A stage whose end check runs while a forced shot waits drops the shot and frees the cannon.
TEST_F(StinkBug, AnEndCheckCancelsTheWaitingShot) {
  StartPlain(10);
  engine::LogCapture log;
  StinkBugArrives();
  world_->Find("GamePlay_GameClearManager")->GetComponent<GamePlay_GameClearManager>()->isClearCheck = true;
  world_->Advance(1.5, kFrame);
  EXPECT_EQ(Fired(), 0);
  EXPECT_FALSE(Destroy().isStinkBug);
  EXPECT_TRUE(log.Contains("Debug Interruppted Delay_StinkBug : True, True"));
}

}  // namespace boss_suite
