#include <gtest/gtest.h>

#include "ObstacleTestSupport.h"
#include "board/GamePlayDatas.h"
#include "obstacles/Obstacle_Spider.h"

using namespace obstacle_test;

namespace spider_suite {

using GPD = GamePlayDatas;

class Obstacle_Spider : public RealOverlays {
 protected:
  /// A spider placed on a board bubble as the spawner places it, then started.
  ::Obstacle_Spider& DropSpider() {
    ::Bubble& host = *At(0, 0);
    engine::GameObject& o = *Pool().Spawn("Obstacle_Spider", &host.transform());
    o.transform().SetLocalPosition({0, 0, -1});
    auto& spider = *o.GetComponent<::Obstacle_Spider>();
    GPD::CURRENT_STATE = GPD::STATE_STARTSCROLLING;
    spider.Init();
    return spider;
  }
  float DropY(::Obstacle_Spider& s) { return s.Appear_Anim.get()->transform().localPosition().y; }
};

// The drop holds the play at STATE_CHANGING for 0.5 s; the web shows for a frame, then the spider sits
// and gives the play back.
TEST_F(Obstacle_Spider, TheDropHoldsThePlayUntilTheSpiderSits) {
  BuildMap("N1,N2,N3/N4,N1");
  Clear().BeforeCollect_Count = 5;  // goals left: the clear checks decide nothing
  auto& spider = DropSpider();
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_CHANGING);
  EXPECT_TRUE(Shown(spider.Appear_Anim));
  EXPECT_FLOAT_EQ(DropY(spider), 10.0f);
  world_->Advance(0.25);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_CHANGING);
  EXPECT_LT(DropY(spider), 10.0f);
  world_->Advance(0.27);
  EXPECT_NEAR(DropY(spider), 0.0f, 1e-4);
  // The web opening lasts one frame.
  bool sawWeb = Shown(spider.OpenLine_Anim);
  if (!sawWeb) { EXPECT_TRUE(Shown(spider.Default_Anim)); }
  world_->Advance(1.0 / 30);
  EXPECT_TRUE(Shown(spider.Default_Anim));
  EXPECT_FALSE(Shown(spider.OpenLine_Anim));
  EXPECT_FALSE(Shown(spider.Appear_Anim));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

// The clear checks run when the spider sits: a stage that they end stays ended.
TEST_F(Obstacle_Spider, ASettlingSpiderLeavesAnEndedStageEnded) {
  board_test::Stage s;
  s.map = "N1,N2,N3/N4,N1";
  s.balls = "0";
  Build(s);
  Clear().BeforeCollect_Count = 5;  // goals left and no shot: the clear checks fail the stage
  ASSERT_NE(GPD::CURRENT_STATE, GPD::STATE_FAILED);
  auto& spider = DropSpider();
  world_->Advance(0.6);
  EXPECT_TRUE(Shown(spider.Default_Anim));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_FAILED);
}

// A spider whose bubble goes during the drop dies at once: no web, no clear check, the play not given
// back by it; the next life of the instance drops from the top again.
TEST_F(Obstacle_Spider, ASpiderDyingInItsDropNeverSits) {
  BuildMap("N1,N2,N3/N4,N1");
  auto& spider = DropSpider();
  world_->Advance(0.2);
  spider.transform().SetParent(&Pool().root().transform());
  spider.SetSpiderDied_Anim();
  world_->Advance(0.5);
  EXPECT_TRUE(Shown(spider.Died_Anim));
  EXPECT_FALSE(Shown(spider.OpenLine_Anim));
  EXPECT_FALSE(Shown(spider.Default_Anim));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_CHANGING);
  world_->Advance(0.6);
  EXPECT_FALSE(Pool().IsSpawned(spider.gameObject()));
  EXPECT_FLOAT_EQ(DropY(spider), 10.0f);
}

// A spider returned to the pool before it settled (its bubble went without the dying) does nothing
// when its drop ends, nor does a later life see the old drop's end.
TEST_F(Obstacle_Spider, AReturnedSpiderDoesNotSettle) {
  BuildMap("N1,N2,N3/N4,N1");
  auto& spider = DropSpider();
  world_->Advance(0.2);
  Pool().Despawn(spider.gameObject());
  world_->Advance(0.5);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_CHANGING);
  EXPECT_FALSE(Shown(spider.Default_Anim));
}

}  // namespace spider_suite
