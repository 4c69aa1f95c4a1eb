#include <gtest/gtest.h>

#include "ObstacleTestSupport.h"
#include "obstacles/Obstacle_Ice.h"

using namespace obstacle_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;

namespace ice_suite {

class Obstacle_Ice : public RealOverlays {};

TEST_F(Obstacle_Ice, AppearsIdlesAndBreaks) {
  BuildMap("0");
  TakeSounds();  // the stage start's own sounds (the goal card)
  ::Bubble& b = ColourBubble(BT::Purple_Bubble, OT::O47);
  engine::GameObject* iceObj = b.Ice_Bubble.get();
  auto* ice = iceObj->GetComponent<::Obstacle_Ice>();
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_Ice_Make"}));
  EXPECT_TRUE(Shown(ice->Appear_Anim));
  EXPECT_FALSE(Shown(ice->Idle_Anim));
  world_->Advance(1.6);
  EXPECT_FALSE(Shown(ice->Appear_Anim));
  EXPECT_TRUE(Shown(ice->Idle_Anim));

  // The thaw: the colour shows at once, the ice breaks over it for 1.5 s and then goes back.
  b.ReturnBeforeColor();
  EXPECT_EQ(b.CurrentBubbleType, BT::Purple_Bubble);
  EXPECT_TRUE(b.IsImageShown());
  EXPECT_FALSE(b.Ice_Bubble);
  EXPECT_TRUE(Shown(ice->Break_Anim));
  EXPECT_EQ(iceObj->transform().parent(), &b.transform());
  world_->Advance(1.0);
  EXPECT_TRUE(Pool().IsSpawned(*iceObj));
  world_->Advance(0.6);
  EXPECT_FALSE(Pool().IsSpawned(*iceObj));
  EXPECT_EQ(iceObj->transform().parent(), &Pool().root().transform());
}

TEST_F(Obstacle_Ice, BreakingIceGoesBackEvenWhenItsBubbleLeavesFirst) {
  engine::LogCapture log;
  ::Bubble& b = ColourBubble(BT::Green_Bubble, OT::O47);
  engine::GameObject* iceObj = b.Ice_Bubble.get();
  b.ReturnBeforeColor();
  Pool().Despawn(b.gameObject());  // popped during the break: the ice's own timer stops with it
  world_->Advance(1.6);
  EXPECT_FALSE(Pool().IsSpawned(*iceObj));
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(Obstacle_Ice, IceThawedWhileAppearingOnlyBreaks) {
  ::Bubble& b = ColourBubble(BT::Red_Bubble, OT::O47);
  engine::GameObject* iceObj = b.Ice_Bubble.get();
  auto* ice = iceObj->GetComponent<::Obstacle_Ice>();
  world_->Advance(0.5);
  b.ReturnBeforeColor();
  world_->Advance(1.1);  // the appear would have turned to idle here
  EXPECT_TRUE(Shown(ice->Break_Anim));
  EXPECT_FALSE(Shown(ice->Idle_Anim) || Shown(ice->Appear_Anim));
  EXPECT_TRUE(Pool().IsSpawned(*iceObj));
  world_->Advance(0.5);
  EXPECT_FALSE(Pool().IsSpawned(*iceObj));
}

}  // namespace ice_suite
