/*
 * Follows one smoke overlay from idling on its bubble, through ReturnSmokeColor, to its delayed
 * return to the pool.
 */
#include <gtest/gtest.h>

#include "ObstacleTestSupport.h"
#include "obstacles/Obstacle_Smoke.h"

using namespace obstacle_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;

namespace smoke_suite {

// Hides the component of the same name, hence the leading :: in the test body.
class Obstacle_Smoke : public RealOverlays {};

TEST_F(Obstacle_Smoke, IdlesThenClears) {
  ::Bubble& b = ColourBubble(BT::Yellow_Bubble, OT::O49);
  // Kept as a raw pointer because ReturnSmokeColor empties Smoke_Transform while the checks still
  // need the object.
  engine::GameObject* smokeObj = b.Smoke_Transform.get();
  auto* smoke = smokeObj->GetComponent<::Obstacle_Smoke>();
  EXPECT_EQ(smoke->_bubble.get(), &b);
  EXPECT_TRUE(Shown(smoke->Idle_Anim));
  EXPECT_FALSE(Shown(smoke->Destroy_Anim));
  EXPECT_EQ(smokeObj->transform().localPosition().z, -1.0f);

  TakeSounds();
  b.ReturnSmokeColor();
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_smoke_destroy"}));
  EXPECT_FALSE(b.Smoke_Transform);
  EXPECT_TRUE(b.IsImageShown());
  EXPECT_EQ(smokeObj->transform().parent(), &Pool().root().transform());
  EXPECT_TRUE(Shown(smoke->Destroy_Anim));
  EXPECT_FALSE(Shown(smoke->Idle_Anim));
  // Brackets the release: still spawned at 0.3 s, gone by 0.6 s.
  world_->Advance(0.3);
  EXPECT_TRUE(Pool().IsSpawned(*smokeObj));
  world_->Advance(0.3);
  EXPECT_FALSE(Pool().IsSpawned(*smokeObj));
}

}  // namespace smoke_suite
