#include <gtest/gtest.h>

#include "ObstacleTestSupport.h"
#include "board/BoardDump.h"
#include "data/MapDataManager.h"
#include "obstacles/Obstacle_Crystal.h"
#include "obstacles/Obstacle_Ice.h"
#include "obstacles/Obstacle_Smoke.h"

using namespace obstacle_test;

namespace templates_suite {

class ObstacleTemplates : public RealOverlays {};

// Every shipped stage builds without a single warning or error of the builder, and the next stage's
// build gives every pooled object of the one before back exactly once.
TEST_F(ObstacleTemplates, EveryShippedStageBuildsCleanly) {
  int maxStage = Tarvello::LocalData::MapDataManager::Instance()->GetMaxStage();
  ASSERT_GT(maxStage, 0);
  for (int level = 1; level <= maxStage; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    engine::LogCapture log;
    ASSERT_TRUE(GamePlayScene::StartLevel(level));
    ClearQueue();
    for (auto& l : log.lines()) EXPECT_EQ(l.level, engine::Log::Level::Info) << l.text;
    nlohmann::json board = DumpBoard();
    ASSERT_TRUE(board.is_array());
    EXPECT_FALSE(board.empty());
    for (auto& row : board) EXPECT_EQ(row.size(), 12u);
    // The builder holds exactly what the pool has out for board cells and honeycombs.
    int out = 0;
    for (const char* t : {"Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble", "Blue_Bubble", "HoneyChip",
                          "Boss_Collect"})
      out += Pool().SpawnedCount(t);
    EXPECT_EQ(out, Setter().HeldObjectCount());
  }
  engine::LogCapture log;
  BuildMap("0");
  for (const char* t : {"Green_Bubble", "Blue_Bubble", "HoneyChip", "Boss_Collect", "Obstacle_Ice", "Obstacle_Smoke",
                        "Obstacle_Crystal_G", "Obstacle_Crystal_Y", "Obstacle_Spike", "Obstacle_Tornado",
                        "Obstacle_Honeybee", "Obstacle_Generalbee_re"})
    EXPECT_EQ(Pool().SpawnedCount(t), 0) << t;
  for (auto& l : log.lines()) EXPECT_EQ(l.level, engine::Log::Level::Info) << l.text;
}

TEST_F(ObstacleTemplates, OverlaysOfAShippedStageAreTheRealOnes) {
  // The first shipped stage with ice, smoke and crystal markers.
  int maxStage = Tarvello::LocalData::MapDataManager::Instance()->GetMaxStage();
  bool seen = false;
  for (int level = 1; level <= maxStage && !seen; ++level) {
    GamePlayScene::StartLevel(level);
    for (int y = 0; y < Setter().Bubble_Tile.height(); ++y)
      for (int x = 0; x < 12; ++x) {
        ::Bubble* b = At(x, y);
        if (!b || !b->Ice_Bubble) continue;
        EXPECT_NE(b->Ice_Bubble->GetComponent<Obstacle_Ice>(), nullptr);
        seen = true;
      }
  }
  EXPECT_TRUE(seen);
}

// The overlays the board builder places run their timed states like any other: the ice idles after its
// appear, the crystal's current overlay idles and its partner shows nothing, the smoke idles.
TEST_F(ObstacleTemplates, OverlaysOfABuiltBoardPlayTheirStates) {
  BuildMap("N1:O47,N2:O48,N3:O49");
  world_->Advance(1.6);
  ::Bubble* ice = At(0, 0);
  ::Bubble* crystal = At(1, 0);
  ::Bubble* smoke = At(2, 0);
  ASSERT_TRUE(ice && ice->Ice_Bubble && crystal && crystal->CurrentCrystal_Effect && smoke && smoke->Smoke_Transform);
  auto* i = ice->Ice_Bubble->GetComponent<::Obstacle_Ice>();
  EXPECT_TRUE(Shown(i->Idle_Anim));
  EXPECT_FALSE(Shown(i->Appear_Anim));
  auto* cur = crystal->CurrentCrystal_Effect->GetComponent<::Obstacle_Crystal>();
  auto* other = crystal->NewCrystal_Effect->GetComponent<::Obstacle_Crystal>();
  EXPECT_TRUE(Shown(cur->Idle_Anim));
  EXPECT_FALSE(Shown(other->Idle_Anim) || Shown(other->Change_Anim) || Shown(other->Destroy_Anim));
  auto* s = smoke->Smoke_Transform->GetComponent<::Obstacle_Smoke>();
  EXPECT_TRUE(Shown(s->Idle_Anim));
  EXPECT_FALSE(Shown(s->Destroy_Anim));
}

}  // namespace templates_suite
