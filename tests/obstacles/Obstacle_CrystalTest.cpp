#include <gtest/gtest.h>

#include "ObstacleTestSupport.h"
#include "obstacles/Obstacle_Crystal.h"

using namespace obstacle_test;
using BT = Define_GamePlay::BubbleType;
using OT = Define_GamePlay::ObstacleType;

namespace crystal_suite {

class Obstacle_Crystal : public RealOverlays {};

TEST_F(Obstacle_Crystal, IdlesChangesAndBreaks) {
  ::Bubble& b = ColourBubble(BT::Green_Bubble, OT::O48);
  auto* cur = b.CurrentCrystal_Effect->GetComponent<::Obstacle_Crystal>();
  auto* other = b.NewCrystal_Effect->GetComponent<::Obstacle_Crystal>();
  ASSERT_TRUE(cur && other);
  EXPECT_EQ(cur->_bubble.get(), &b);
  EXPECT_EQ(other->_bubble.get(), &b);
  // The current colour idles; the partner shows nothing.
  EXPECT_TRUE(Shown(cur->Idle_Anim));
  EXPECT_FALSE(Shown(cur->Change_Anim));
  EXPECT_FALSE(Shown(other->Idle_Anim) || Shown(other->Change_Anim) || Shown(other->Destroy_Anim));

  // A turn: the overlay just left shows its change for 1 s, then nothing; the new one idles.
  b.ChangeCrystal_Bubble();
  EXPECT_TRUE(Shown(cur->Change_Anim));
  EXPECT_FALSE(Shown(cur->Idle_Anim));
  EXPECT_TRUE(Shown(other->Idle_Anim));
  world_->Advance(1.1);
  EXPECT_FALSE(Shown(cur->Change_Anim) || Shown(cur->Idle_Anim));
  EXPECT_TRUE(Shown(other->Idle_Anim));

  // The pop: the current overlay leaves the bubble, shows its break for 1 s, then both go back.
  auto* now = b.CurrentCrystal_Effect->GetComponent<::Obstacle_Crystal>();
  now->SetDestroyAnim();
  EXPECT_EQ(now->transform().parent(), &Pool().root().transform());
  EXPECT_TRUE(Shown(now->Destroy_Anim));
  world_->Advance(1.1);
  EXPECT_FALSE(b.isCrystal);
  EXPECT_FALSE(b.CurrentCrystal_Effect);
  EXPECT_FALSE(b.NewCrystal_Effect);
  EXPECT_FALSE(Pool().IsSpawned(cur->gameObject()));
  EXPECT_FALSE(Pool().IsSpawned(other->gameObject()));
}

TEST_F(Obstacle_Crystal, BreakOutlivesItsPoppedBubble) {
  ::Bubble& b = ColourBubble(BT::Red_Bubble, OT::O48);
  engine::GameObject* current = b.CurrentCrystal_Effect.get();
  engine::GameObject* partner = b.NewCrystal_Effect.get();
  current->GetComponent<::Obstacle_Crystal>()->SetDestroyAnim();
  Pool().Despawn(b.gameObject());  // the bubble went back to the pool at once
  world_->Advance(1.1);
  EXPECT_FALSE(Pool().IsSpawned(*current));
  EXPECT_FALSE(Pool().IsSpawned(*partner));
}

// A new state of an overlay ends the timer of the state before: a second turn within 1 s leaves the
// overlay that is current again idling, and a pop soon after the set-up shows only the break.
TEST_F(Obstacle_Crystal, ANewStateEndsTheTimerOfTheOneBefore) {
  ::Bubble& b = ColourBubble(BT::Purple_Bubble, OT::O48);
  auto* first = b.CurrentCrystal_Effect->GetComponent<::Obstacle_Crystal>();
  b.ChangeCrystal_Bubble();
  world_->Advance(0.5);
  b.ChangeCrystal_Bubble();  // the first overlay is current again before its change is over
  EXPECT_EQ(b.CurrentCrystal_Effect->GetComponent<::Obstacle_Crystal>(), first);
  world_->Advance(0.6);  // the first change would have ended here
  EXPECT_TRUE(Shown(first->Idle_Anim));
  EXPECT_FALSE(Shown(first->Change_Anim));
  world_->Advance(1.0);
  EXPECT_TRUE(Shown(first->Idle_Anim));

  ::Bubble& c = ColourBubble(BT::Yellow_Bubble, OT::O48);
  auto* popped = c.CurrentCrystal_Effect->GetComponent<::Obstacle_Crystal>();
  world_->Advance(0.5);
  popped->SetDestroyAnim();
  world_->Advance(0.6);  // the set-up's repeat of the idle state would have come here
  EXPECT_TRUE(Shown(popped->Destroy_Anim));
  EXPECT_FALSE(Shown(popped->Idle_Anim));
  world_->Advance(0.5);
  EXPECT_FALSE(Pool().IsSpawned(popped->gameObject()));
}

}  // namespace crystal_suite
