#include <gtest/gtest.h>

#include <set>

#include "BoardTestSupport.h"
#include "board/GameUtils.h"
#include "data/Preference_Manager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace board_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;
using CT = Define_GamePlay::CollectType;
using PT = Define_GamePlay::PlugType;
using KT = Define_GamePlay::ClusterType;

namespace setter_suite {

class GamePlay_BubbleSetter : public PlayFixture {
 protected:
  /// Reads a map without colouring it (the reader alone), on a loaded play scene.
  void Parse(const std::string& map, int controller = 1) {
    Stage s;
    s.map = map;
    s.controller = controller;
    Parse(s);
  }
  void Parse(const Stage& s) {
    if (!world_->Find("GamePlay_BubbleSetter")) BuildMap("0");
    WriteStage(901, s);
    GamePlayDatas::SetLevel(901);
    Setter().Init();
    Setter().BubbleSetting();
  }
  static bool IsWarningOrError(const engine::LogCapture::Line& l) { return l.level != engine::Log::Level::Info; }
  static int Faults(const engine::LogCapture& log) {
    int n = 0;
    for (auto& l : log.lines()) n += IsWarningOrError(l);
    return n;
  }
};

TEST_F(GamePlay_BubbleSetter, MapCellsTable) {
  struct Case {
    const char* cell;
    bool placed;
    BT kind;
    OT marker;
    CT collect;
    PT plug;
    KT cluster;
    int counted;
    bool fault;  // a warning or an error is logged
  } cases[] = {
      {"N1", true, BT::Green_Bubble, OT::None, CT::None, PT::None, KT::None, 1, false},
      {"N4", true, BT::Yellow_Bubble, OT::None, CT::None, PT::None, KT::None, 1, false},
      {"N2:P3", true, BT::Purple_Bubble, OT::None, CT::None, PT::P2, KT::None, 1, false},
      {"N3:O5", true, BT::Red_Bubble, OT::O5, CT::None, PT::None, KT::None, 1, false},
      {"N1:X", false, BT::None, OT::None, CT::None, PT::None, KT::None, 1, true},
      {"N1:O20", false, BT::None, OT::None, CT::None, PT::None, KT::None, 1, true},
      {"C1", true, BT::None, OT::None, CT::None, PT::None, KT::C, 1, false},
      {"C1:P5", true, BT::None, OT::None, CT::None, PT::P5, KT::C, 1, false},
      {"C1:P4", false, BT::None, OT::None, CT::None, PT::None, KT::None, 1, false},
      {"C2:O8", true, BT::None, OT::O8, CT::None, PT::None, KT::C, 1, false},
      {"C2:M", true, BT::M1, OT::M1, CT::None, PT::None, KT::None, 1, false},
      {"C3:Z", false, BT::None, OT::None, CT::None, PT::None, KT::None, 1, true},
      {"0", false, BT::None, OT::None, CT::None, PT::None, KT::None, 0, false},
      // Only the whole cell "0" is empty: with a part it is an unknown code.
      {"0:N1", true, BT::None, OT::None, CT::None, PT::None, KT::None, 1, true},
      {"R1", true, BT::None, OT::None, CT::None, PT::None, KT::R1, 1, false},
      {"R1:O47", true, BT::None, OT::O47, CT::None, PT::None, KT::R1, 1, false},
      {"R1:O49", true, BT::None, OT::O49, CT::None, PT::None, KT::R1, 1, false},
      {"R1:O7", true, BT::None, OT::O7, CT::None, PT::None, KT::R1, 1, false},
      {"R1:O48", true, BT::O48, OT::O48, CT::None, PT::None, KT::None, 0, false},
      {"R1:O41", true, BT::O41, OT::O41, CT::None, PT::None, KT::None, 0, false},
      {"R1:O46", true, BT::O46, OT::O46, CT::None, PT::None, KT::None, 0, false},
      {"R1:O50", false, BT::None, OT::None, CT::None, PT::None, KT::None, 0, true},
      {"R1:M", true, BT::M1, OT::M1, CT::None, PT::None, KT::None, 0, false},
      {"R1:Q1", true, BT::Q1, OT::None, CT::Q1, PT::None, KT::None, 0, false},
      // Q4 is stored as kind Q3 and its first picture refresh makes it a Q3 bee.
      {"R1:Q4", true, BT::Q3, OT::None, CT::Q3, PT::None, KT::None, 0, false},
      {"R1:D1", true, BT::D1, OT::None, CT::None, PT::None, KT::None, 0, false},
      {"R1:P5", true, BT::None, OT::None, CT::None, PT::P5, KT::R1, 1, false},
      {"R1:P3", false, BT::None, OT::None, CT::None, PT::None, KT::None, 1, false},
      {"R1:T2", true, BT::T2, OT::None, CT::None, PT::None, KT::None, 0, false},
      {"R1:T4", false, BT::None, OT::None, CT::None, PT::None, KT::None, 0, true},
      {"R1:X", false, BT::None, OT::None, CT::None, PT::None, KT::None, 0, true},
      // Codes the tables do not know: a bare colourless bubble, counted.
      {"XY", true, BT::None, OT::None, CT::None, PT::None, KT::None, 1, true},
      {"N", true, BT::None, OT::None, CT::None, PT::None, KT::None, 1, true},
      {"C", true, BT::None, OT::None, CT::None, PT::None, KT::None, 1, true},
      {"", true, BT::None, OT::None, CT::None, PT::None, KT::None, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    engine::LogCapture log;
    Parse(c.cell);
    ::Bubble* b = At(0, 0);
    EXPECT_EQ(b != nullptr, c.placed);
    EXPECT_EQ(Setter().Total_Bubble_Count, c.counted);
    EXPECT_EQ(Faults(log) > 0, c.fault);
    if (!c.fault) {
      for (auto& l : log.lines()) EXPECT_FALSE(IsWarningOrError(l)) << l.text;
    }
    if (!b) continue;
    EXPECT_EQ(b->CurrentBubbleType, c.kind);
    EXPECT_EQ(b->CurrentObstacleType, c.marker);
    EXPECT_EQ(b->CurrentCollectType, c.collect);
    EXPECT_EQ(b->CurrentPlugType, c.plug);
    EXPECT_EQ(b->CurrentClusterType, c.cluster);
    EXPECT_EQ(b->isCluster, c.cluster != KT::None);
    EXPECT_EQ(b->PosX, 0);
    EXPECT_EQ(b->PosY, 0);
  }
}

TEST_F(GamePlay_BubbleSetter, CellDetails) {
  // A boss stage: its goal is the honeycombs placed, and its attack settings come from the goal string.
  Stage boss;
  boss.map = "C7,R1,R1:M,N1:O3,R1:F1,R1:F1,R1:Q2/R1:O47,C7:O12";
  boss.controller = GamePlayDatas::GameMode_Boss;
  boss.pot = "47,3";
  Parse(boss);
  EXPECT_EQ(At(0, 0)->C_Cluster_Num, 7);
  EXPECT_EQ(At(1, 1)->C_Cluster_Num, 7);
  EXPECT_EQ(At(1, 1)->CurrentObstacleType, OT::O12);
  // The random list holds the random cells in map order.
  ASSERT_EQ(Setter().Random_Bubble_R1.size(), 2u);
  EXPECT_EQ(Setter().Random_Bubble_R1[0].get(), At(1, 0));
  EXPECT_EQ(Setter().Random_Bubble_R1[1].get(), At(0, 1));
  // The bomb shows its active picture in front of the bubble.
  EXPECT_EQ(At(2, 0)->ImageSprite(), "Bubble_bomb_active");
  EXPECT_FLOAT_EQ(At(2, 0)->BubbleImg->transform().localPosition().z, -0.1f);
  EXPECT_EQ(At(3, 0)->MarkerSprite(), "Bubble_character_03_Ant");
  // Honeycombs: no bubble in the grid, each counted as a goal and placed at its cell.
  EXPECT_EQ(At(4, 0), nullptr);
  ASSERT_EQ(Setter().boss_Obj_List.size(), 2u);
  EXPECT_EQ(Setter().BossCollect_Count, 2);
  // The goal set-up ran before the placing; each honeycomb placed set the goal and read the attack.
  EXPECT_EQ(Clear().Collect_Count, 2);
  EXPECT_EQ(Clear().BeforeCollect_Count, 2);
  EXPECT_EQ(Clear().ClearCondition_total, 2);
  EXPECT_EQ(Clear().BossAttack_Mode, 47);
  EXPECT_EQ(Clear().BossAttack_Count, 3);
  engine::GameObject* comb = Setter().boss_Obj_List[1].get();
  EXPECT_EQ(comb->transform().parent()->gameObject().name(), "Bubble_Board");
  EXPECT_EQ(comb->transform().localPosition(), GameUtils::GetPosXY(5, 0));
  EXPECT_EQ(comb->transform().localScale(), (engine::Vec3{1, 1, 1}));  // keeps its own scale
  // Bubbles sit at their cells in the bubble holder at scale 0.65.
  ::Bubble* bee = At(6, 0);
  EXPECT_EQ(bee->transform().parent()->gameObject().name(), "Bubble_Board");
  EXPECT_EQ(bee->transform().localPosition(), GameUtils::GetPosXY(6, 0));
  EXPECT_EQ(bee->transform().localScale(), (engine::Vec3{0.65f, 0.65f, 1}));
  EXPECT_EQ(At(0, 1)->transform().localPosition(), GameUtils::GetPosXY(0, 1));
}

TEST_F(GamePlay_BubbleSetter, MaxHeightAndClusterCount) {
  std::string tenRows = "N1";
  for (int i = 1; i < 10; ++i) tenRows += "/N1";
  struct Case {
    int controller;
    const char* balls;
    const char* cluster;
    bool gidLevel;
    int failCount;
    int maxHeight;
    int clusterCount;
  } cases[] = {
      {1, "30", "12", false, 0, 60, 12},
      {3, "30", "12", false, 0, 70, 12},  // endless: balls + 2 rows + 20
      {1, "30", "0", false, 0, 60, 60},   // 0 seeds means 60
      {1, "30", "45", true, 6, 60, 30},   // the player's level after six fails: / 1.5
      {1, "30", "45", true, 5, 60, 45},
      {1, "30", "45", false, 9, 60, 45},  // another level
      {1, "30", "1", true, 6, 60, 60},    // 1 / 1.5 is 0, so 60
      {1, "abc", "x", false, 0, 30, 60},  // unreadable numbers: 0 (logged)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxHeight) + " " + c.cluster);
    if (!world_->Find("GamePlay_BubbleSetter")) BuildMap("0");
    Stage s;
    s.map = tenRows;
    s.balls = c.balls;
    s.cluster = c.cluster;
    s.controller = c.controller;
    WriteStage(902, s);
    GamePlayDatas::SetLevel(902);
    Tarvello::LocalData::UserDataManager::Instance()->Data().GID = c.gidLevel ? 902 : 3;
    Preference_Manager::SetFailCount(c.failCount);
    Setter().Init();
    Setter().BubbleSetting();
    EXPECT_EQ(GamePlayDatas::MaxHeight, c.maxHeight);
    EXPECT_EQ(GamePlayDatas::Bubble_Tile.height(), c.maxHeight);
    EXPECT_EQ(GamePlayDatas::Bubble_Tile.width(), 12);
    EXPECT_EQ(Setter().Bubble_Tile.height(), 10);
    EXPECT_EQ(Setter().Cluster_Count, c.clusterCount);
    EXPECT_EQ(GamePlayDatas::GameMode, c.controller);
  }
}

// A honey-chip map of 9 rows: chips at (3, 2) and (5, 7), each with its six ring cells.
std::string HoneyChipMap(bool dropOneRingCell) {
  std::vector<std::vector<std::string>> g(9);
  for (int y = 0; y < 9; ++y) g[y].assign(y % 2 ? 11 : 12, "N1");
  auto chip = [&](int x, int y, const char* t) {
    g[y][x] = t;
    for (auto [nx, ny] : GameUtils::Neighbours(x, y)) g[ny][nx] = "R1:D1";
  };
  chip(3, 2, "R1:T1");
  chip(5, 7, "R1:T3");
  if (dropOneRingCell) g[8][5] = "0";
  std::string map;
  for (int y = 0; y < 9; ++y) {
    if (y) map += "/";
    for (size_t x = 0; x < g[y].size(); ++x) map += (x ? "," : "") + g[y][x];
  }
  return map;
}

TEST_F(GamePlay_BubbleSetter, HoneyChipRingsAndTheChipInPlay) {
  Parse(HoneyChipMap(false), GamePlayDatas::GameMode_HoneyChip);
  auto& chips = Setter().HoneyChip_Obj_List;
  ASSERT_EQ(chips.size(), 2u);
  ::Bubble* upper = chips[0].get();
  ::Bubble* lower = chips[1].get();
  EXPECT_EQ(upper, At(3, 2));
  EXPECT_EQ(lower, At(5, 7));
  EXPECT_EQ(upper->HoneyChipIdx, 0);
  EXPECT_EQ(lower->HoneyChipIdx, 1);
  EXPECT_EQ(lower->CurrentHoneyChipType, Define_GamePlay::HoneyChipType::T3);
  EXPECT_NE(lower->CurrentHoneyChipColorType, Define_GamePlay::HoneyChipColorType::None);
  // The lowest chip (the last of the list) is the one in play.
  EXPECT_FALSE(upper->isHoneyChipInActive);
  EXPECT_TRUE(lower->isHoneyChipInActive);
  EXPECT_EQ(Setter().HoneyChipCollect_Count, 2);
  EXPECT_EQ(Clear().Collect_Count, 2);
  EXPECT_EQ(Clear().BeforeCollect_Count, 2);
  EXPECT_EQ(Clear().ClearCondition_total, 2);
  // Chips sit at scale 1 in front of the bubbles.
  EXPECT_EQ(lower->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(lower->transform().localPosition().z, -1.0f);
  for (::Bubble* chip : {upper, lower})
    for (auto [nx, ny] : GameUtils::Neighbours(chip->PosX, chip->PosY)) {
      ::Bubble* ring = At(nx, ny);
      ASSERT_NE(ring, nullptr);
      EXPECT_EQ(ring->CurrentBubbleType, BT::D1);
      EXPECT_TRUE(ring->isHoneyChipChild);
      EXPECT_EQ(ring->HoneyChip_Transform.get(), &chip->gameObject());
      EXPECT_FALSE(ring->IsImageShown());
    }
  EXPECT_FALSE(At(0, 0)->isHoneyChipChild);

  // A missing ring cell is logged and the other five are still linked.
  engine::LogCapture log;
  Parse(HoneyChipMap(true), GamePlayDatas::GameMode_HoneyChip);
  EXPECT_TRUE(log.Contains("has no ring cell at [5, 8]"));
  int linked = 0;
  for (auto [nx, ny] : GameUtils::Neighbours(5, 7))
    if (At(nx, ny) && At(nx, ny)->isHoneyChipChild) ++linked;
  EXPECT_EQ(linked, 5);
}

TEST_F(GamePlay_BubbleSetter, MalformedMapsAreLoggedNotFatal) {
  engine::LogCapture log;
  // A 13-cell even row and a 12-cell odd row: the extra cells are skipped.
  Parse("N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N2/N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N3");
  EXPECT_TRUE(log.Contains("row 0 holds more than 12 cells"));
  EXPECT_TRUE(log.Contains("row 1 holds more than 11 cells"));
  EXPECT_EQ(Setter().Total_Bubble_Count, 23);
  EXPECT_EQ(At(11, 1), nullptr);
  // A honey chip without any ring, in the honey-chip mode.
  Parse("0,R1:T1,0", GamePlayDatas::GameMode_HoneyChip);
  EXPECT_TRUE(log.Contains("has no ring cell"));
  EXPECT_NE(At(1, 0), nullptr);
}

TEST_F(GamePlay_BubbleSetter, LevelWithoutRecordIsRefusedAndClearsTheBoard) {
  BuildMap("N1,N2,N3");
  EXPECT_EQ(Pool().SpawnedCount("Green_Bubble"), 1);
  engine::LogCapture log;
  EXPECT_FALSE(GamePlayScene::StartLevel(4321));
  EXPECT_TRUE(log.Contains("level 4321 has no stage record"));
  EXPECT_EQ(Pool().SpawnedCount("Green_Bubble"), 0);
  EXPECT_TRUE(GamePlayDatas::Bubble_Tile.empty());
  EXPECT_TRUE(Setter().Bubble_Tile.empty());
}

TEST_F(GamePlay_BubbleSetter, GetLastPosAndLiveBoard) {
  BuildMap("N1/0/N2,0,N3/0,0");
  EXPECT_EQ(Setter().GetLastPos(), 2);
  // The live board holds the stage grid's bubbles at the same cells.
  EXPECT_EQ(GamePlayDatas::Bubble_Tile.At(2, 2)->get(), At(2, 2));
  ASSERT_TRUE(Setter().bubble_Data.At(2, 2)->has_value());
  EXPECT_EQ((*Setter().bubble_Data.At(2, 2))->bubbleType, BT::Red_Bubble);
  EXPECT_FALSE(Setter().bubble_Data.At(1, 2)->has_value());
  BuildMap("0/0");
  EXPECT_EQ(Setter().GetLastPos(), -1);
}

// The snapshot the endless refill reads is the board as the colouring left it: every cell's kinds as the
// live board starts with them, so cluster and random cells carry their colour (and a beehive cell its
// coloured plug), never the colourless kind they were read as.
TEST_F(GamePlay_BubbleSetter, SnapshotIsTakenAfterTheColouring) {
  Stage s;
  s.map = "C1,C1,C2:O8,C3:P5,R1,R1,R1:O47,R1:P5,N2:P3,R1:O48,R1:Q4,0/"
          "R1,R1:O7,R1,N4,R1:M,C1,R1,R1,0,0,R1";
  s.cluster = "10";  // as many seeds as random cells: every random cell is coloured by the seeding
  Build(s);
  auto& setter = Setter();
  ASSERT_EQ(setter.bubble_Data.width(), 12);
  ASSERT_EQ(setter.bubble_Data.height(), 2);
  int colouredCells = 0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      ::Bubble* b = At(x, y);
      const std::optional<BubbleData>& d = *setter.bubble_Data.At(x, y);
      ASSERT_EQ(d.has_value(), b != nullptr);
      if (!b) continue;
      EXPECT_EQ(GamePlayDatas::Bubble_Tile.At(x, y)->get(), b);
      EXPECT_EQ(d->bubbleType, b->CurrentBubbleType);
      EXPECT_EQ(d->collectType, b->CurrentCollectType);
      EXPECT_EQ(d->obstacleType, b->CurrentObstacleType);
      EXPECT_EQ(d->plugType, b->CurrentPlugType);
      EXPECT_EQ(d->PosX, x);
      EXPECT_EQ(d->PosY, y);
      if (b->CurrentClusterType == KT::C || b->CurrentClusterType == KT::R1) {
        ++colouredCells;
        EXPECT_GE(static_cast<int>(d->bubbleType), 1);
        EXPECT_LE(static_cast<int>(d->bubbleType), 4);
      }
    }
  EXPECT_EQ(colouredCells, 15);
  // The iced random cell is recorded with its colour and its ice; both beehive cells with the plug of
  // their colour.
  const BubbleData& iced = **setter.bubble_Data.At(6, 0);
  EXPECT_EQ(iced.obstacleType, OT::O47);
  EXPECT_NE(iced.bubbleType, BT::None);
  for (int x : {3, 7}) {
    const BubbleData& plug = **setter.bubble_Data.At(x, 0);
    EXPECT_EQ(static_cast<int>(plug.plugType), static_cast<int>(plug.bubbleType)) << x;
  }
}

// The live board starts without any bubble held back from the ice spread, also when its objects come
// back from the pool still carrying the guard of the last level.
TEST_F(GamePlay_BubbleSetter, HandOverClearsTheIceGuard) {
  const std::string map = "N1,N2,R1,C1/R1:O47,N3:O47";
  BuildMap(map);
  std::set<const engine::GameObject*> flagged;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x)
      if (::Bubble* b = At(x, y)) {
        b->isBreakingIce = true;
        flagged.insert(&b->gameObject());
      }
  ASSERT_EQ(flagged.size(), 6u);
  BuildMap(map);
  int reused = 0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x)
      if (::Bubble* b = GamePlayDatas::Bubble_Tile.At(x, y)->get()) {
        EXPECT_FALSE(b->isBreakingIce) << x << ", " << y;
        reused += static_cast<int>(flagged.count(&b->gameObject()));
      }
  EXPECT_EQ(reused, 6) << "the rebuilt board is made of the same pooled objects";
}

// A stage with one of every pooled thing the builder places.
Stage RichStage() {
  Stage s;
  s.map = "N1,N2:P,N3:O1,R1:O48,R1:O41,R1:O45,R1:O46,R1:M,R1:Q1,R1:Q2,R1:Q4,R1:F1/"
          "N1:O47,N2:O48,N3:O49,R1,R1:O47,R1:O49,C1,C1:O8,C2:M,R1:P5,N4";
  s.colors = "N1:25,N2:25,N3:25,N4:25";
  s.controller = GamePlayDatas::GameMode_Boss;
  return s;
}

// What the pool has out per template, leaving out the shot queue's two bubbles (not the board's).
std::map<std::string, int> SpawnedByTemplate(engine::Pool& pool) {
  std::map<std::string, int> out;
  if (engine::GameObject* o = engine::World::Current()->Find("GamePlay_ShootManager"))
    if (auto* q = o->GetComponent<GamePlay_ShootManager>())
      for (::Bubble* b : {q->mReadyBubble.get(), q->mChangeBubble.get()})
        if (b && pool.IsSpawned(b->gameObject())) {
          const std::string& name = b->gameObject().name();
          --out[name.substr(0, name.find("(Clone)"))];
        }
  for (const char* t : {"Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble", "Blue_Bubble", "HoneyChip",
                        "Boss_Collect", "Obstacle_Honeybee", "Obstacle_Honeybee_bubble", "Obstacle_Honeybee_re",
                        "Obstacle_Workbee", "Obstacle_Generalbee_re", "Obstacle_Spike", "Obstacle_Tornado",
                        "Obstacle_Ice", "Obstacle_Smoke", "Obstacle_Crystal_G", "Obstacle_Crystal_P",
                        "Obstacle_Crystal_R", "Obstacle_Crystal_Y"})
    out[t] += pool.SpawnedCount(t);
  return out;
}

TEST_F(GamePlay_BubbleSetter, RebuildReturnsEveryPooledObjectExactlyOnce) {
  Build(RichStage());
  auto first = SpawnedByTemplate(Pool());
  EXPECT_GT(first["Obstacle_Spike"], 0);
  EXPECT_GT(first["Obstacle_Ice"], 0);
  EXPECT_EQ(first["Boss_Collect"], 1);
  const int held = Setter().HeldObjectCount();

  // Play moved things around: one bubble popped and its object reused by the pool for a shot (the
  // stage grid still names it), one bubble fell into the dropping holder, and one moved rows on the
  // live board as the endless refill does.
  ::Bubble* popped = At(0, 0);
  popped->PosX = popped->PosY = -1;
  *GamePlayDatas::Bubble_Tile.At(0, 0) = {};
  Pool().Despawn(popped->gameObject());
  engine::GameObject* shot = Pool().Spawn("Green_Bubble");
  ASSERT_EQ(shot, &popped->gameObject());
  ::Bubble* falling = At(1, 1);
  *GamePlayDatas::Bubble_Tile.At(1, 1) = {};
  falling->PosX = falling->PosY = -1;
  falling->transform().SetParent(&world_->Find("DropingBubble_Set")->transform());
  ::Bubble* moved = At(10, 1);
  ASSERT_NE(moved, nullptr);
  *GamePlayDatas::Bubble_Tile.At(10, 1) = {};
  *GamePlayDatas::Bubble_Tile.At(10, 9) = engine::Ref<::Bubble>(moved);
  moved->PosY = 9;

  engine::LogCapture log;
  engine::Random::InitState(1234);  // the same draws as the first build (crystal partners included)
  Build(RichStage());
  for (auto& l : log.lines()) EXPECT_EQ(l.level, engine::Log::Level::Info) << l.text;
  auto second = SpawnedByTemplate(Pool());
  second["Green_Bubble"] -= 1;  // the shot is still out: the rebuild left it alone
  EXPECT_EQ(second, first);
  EXPECT_TRUE(Pool().IsSpawned(*shot));
  EXPECT_EQ(Setter().HeldObjectCount(), held);
  // A board cleared by a level without bubbles gives everything back.
  BuildMap("0");
  auto none = SpawnedByTemplate(Pool());
  for (auto& [name, n] : none) EXPECT_EQ(n, name == "Green_Bubble" ? 1 : 0) << name;
}

TEST_F(GamePlay_BubbleSetter, ClearRemainBubbleDropsTheBoard) {
  BuildMap("N1,R1:Q1/N2,N3");
  ClearQueue();
  ::Bubble* bee = At(1, 0);
  ASSERT_TRUE(bee->Bee_Anim);
  At(0, 1)->CurrentObstacle = Define_GamePlay::CurrentObstacle::LadyBug;  // a rider's kind
  Setter().Clear_RemainBubble();
  EXPECT_EQ(Setter().GetLastPos(), -1);
  engine::GameObject* dropping = world_->Find("DropingBubble_Set");
  EXPECT_EQ(dropping->transform().childCount(), 4);
  for (engine::Transform* t : dropping->transform().children()) {
    ::Bubble* b = t->gameObject().GetComponent<::Bubble>();
    EXPECT_TRUE(b->isDroping);
    EXPECT_TRUE(b->isLastDropBubble);
    EXPECT_EQ(b->PosX, -1);
    EXPECT_EQ(b->CurrentBubbleType, BT::None);
    EXPECT_EQ(b->CurrentCollectType, CT::None);
    EXPECT_EQ(b->CurrentObstacle, Define_GamePlay::CurrentObstacle::None);
    EXPECT_FALSE(b->mCircleCollider2D->isTrigger());
    EXPECT_FLOAT_EQ(b->mCircleCollider2D->radius(), 0.2f);
    EXPECT_FALSE(b->Bubble_rigidbody2D->isKinematic());
  }
  EXPECT_FALSE(bee->Bee_Anim);
  EXPECT_EQ(Pool().SpawnedCount("Obstacle_Honeybee"), 0);
  // The next build takes the falling bubbles back, ready for the board again.
  BuildMap("0");
  ClearQueue();
  EXPECT_EQ(Pool().SpawnedCount("Green_Bubble"), 0);
  EXPECT_EQ(Pool().SpawnedCount("Blue_Bubble"), 0);
  BuildMap("N1");
  ClearQueue();
  ::Bubble* again = At(0, 0);
  EXPECT_FLOAT_EQ(again->mCircleCollider2D->radius(), 0.4f);
  EXPECT_TRUE(again->mCircleCollider2D->isTrigger());
  EXPECT_TRUE(again->Bubble_rigidbody2D->isKinematic());
  EXPECT_FALSE(again->isLastDropBubble);
  EXPECT_FALSE(again->isDroping);
}

TEST_F(GamePlay_BubbleSetter, ClearRemainBubbleInTheEndlessMode) {
  std::string rows = "N1";
  for (int i = 1; i < 14; ++i) rows += "/N1";
  BuildMap(rows, GamePlayDatas::GameMode_Endless);  // lowest row 13
  ClearQueue();
  Setter().Clear_RemainBubble();
  // Rows 0 and 1 go back at once, rows 2 to 13 fall.
  EXPECT_EQ(world_->Find("DropingBubble_Set")->transform().childCount(), 12);
  EXPECT_EQ(Pool().SpawnedCount("Green_Bubble"), 12);
  std::string eleven = "N1";
  for (int i = 1; i < 12; ++i) eleven += "/N1";
  BuildMap(eleven, GamePlayDatas::GameMode_Endless);  // lowest row 11
  ClearQueue();
  Setter().Clear_RemainBubble();
  EXPECT_EQ(Setter().GetLastPos(), 11);  // nothing falls
}

}  // namespace setter_suite
