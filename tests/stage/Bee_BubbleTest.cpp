/*
 * Follows a collected bee from the pool to the goal picture and checks what its arrival pays. Each
 * test sets the counters, spawns a bee, calls MoveTo_TargetUI and steps the world to moments on
 * either side of the arrival. The bee and its sparkle go back to the pool then, and the counters
 * change only at that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "stage/Bee_Bubble.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ScoreManager.h"

using namespace board_test;

namespace bee_bubble_suite {

class BeeFlight : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    GamePlayScene::AddStep("test.managers", 300, [](engine::GameObject&) {});
    GamePlay_EffectManager::AddTemplateStep();
    BuildMap("N1,N2,N3");
    Advance(2.5);
    // Drops the sounds of the stage start.
    TakeSounds();
  }
  void Advance(double seconds) {
    // Runs whole frames, and rounding in the sum may add one, so the checks keep some frames away
    // from the 1.8 s arrival.
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  Bee_Bubble& Bee(engine::Vec3 at) {
    engine::GameObject& o = *Pool().Spawn("Obstacle_Honeybee_re");
    o.transform().SetPosition(at);
    return *o.GetComponent<Bee_Bubble>();
  }
};

TEST_F(BeeFlight, EachKindHasItsSparkleAndTheBeeArrivesAfterOnePointEightSeconds) {
  engine::GameObject& goal = world_->CreateObject("Goal_Img_Port", world_->Find("GameScale"));
  goal.transform().SetPosition({2, 4, -5});
  Clear().Goal_Img_Port = engine::ObjectRef(&goal);
  auto& scores = *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>();
  for (int type = 1; type <= 3; ++type) {
    SCOPED_TRACE(type);
    // Set again for each kind, because every arrival takes one from both counts.
    Clear().Collect_Count = 2;
    Clear().FloatingCollect_Count = 1;
    const int before = scores.Current_Score;
    Bee_Bubble& bee = Bee({-1, 1, -10});
    TakeSounds();
    bee.MoveTo_TargetUI(type);
    engine::GameObject* sparkle = bee.Bee_Effect.get();
    ASSERT_NE(sparkle, nullptr);
    // The 15 characters are the 14 of the prefix and the digit of the kind; anything after them is
    // ignored.
    EXPECT_EQ(sparkle->name().substr(0, 15), "Eff_Collect_A_" + std::to_string(type));
    EXPECT_FLOAT_EQ(sparkle->transform().position().z, -30);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_Get_Bee"});
    Advance(0.65);
    EXPECT_NEAR(bee.transform().localScale().x, 1.5f, 0.05f);
    Advance(1.05);  // 1.7 s
    // At 1.7 s the bee is still flying and nothing is paid; 0.15 s later, at 1.85 s, it has
    // arrived.
    EXPECT_TRUE(Pool().IsSpawned(bee.gameObject()));
    EXPECT_EQ(Clear().Collect_Count, 2);
    Advance(0.15);
    EXPECT_FALSE(Pool().IsSpawned(bee.gameObject()));
    EXPECT_FALSE(Pool().IsSpawned(*sparkle));
    // The object outlives its return to the pool, so its last position can still be read.
    EXPECT_NEAR(bee.transform().position().x, 2, 1e-3);
    EXPECT_NEAR(bee.transform().position().y, 4, 1e-3);
    EXPECT_EQ(scores.Current_Score - before, 500);
    EXPECT_EQ(Clear().Collect_Count, 1);
    EXPECT_EQ(Clear().FloatingCollect_Count, 0);
  }
}

// No goal picture is set here, so x and y stay put, yet the bee still leaves on time and the count
// still falls from 1 to 0.
TEST_F(BeeFlight, WithoutAGoalPictureTheBeeGrowsAndShrinksInPlace) {
  Clear().Collect_Count = 1;
  Clear().FloatingCollect_Count = 1;
  Bee_Bubble& bee = Bee({-1, 1, -10});
  bee.MoveTo_TargetUI(3);
  Advance(1.9);
  EXPECT_FALSE(Pool().IsSpawned(bee.gameObject()));
  EXPECT_NEAR(bee.transform().position().x, -1, 1e-3);
  EXPECT_NEAR(bee.transform().position().y, 1, 1e-3);
  EXPECT_EQ(Clear().Collect_Count, 0);
}

}  // namespace bee_bubble_suite
