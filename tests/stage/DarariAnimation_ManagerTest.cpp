/*
 * Checks how the character's animation manager turns a requested kind into an animator state.
 * SetAnimation records the kind, logs the change and fires the trigger named after the kind, but
 * skips the trigger when the kind is already set. A throw is the exception that ends by itself: a
 * frame later the manager picks Default or Bubbles5 from the shots left in the shoot manager.
 * Force_Start and Force_End bring the character back to Default.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BoardTestSupport.h"
#include "data/StaticSet.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "stage/CharacterSteps.h"
#include "stage/DarariAnimation_Manager.h"

using namespace board_test;
using Anim = Darari::Darari_AnimType;

namespace {

class Character : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    CharacterSteps::Add();
    Stage s;
    s.map = "N1";
    Build(s);
    world_->Advance(0.1);
    // Started again by hand after the first frames, so each test begins from the Default kind.
    D().Force_Start();
  }
  DarariAnimation_Manager& D() { return *world_->Find("Darari_Set")->GetComponent<DarariAnimation_Manager>(); }
  engine::Animator& A() { return *D().charAnimator.get(); }
  void Frame() { world_->Advance(1.0 / 60); }
};

TEST_F(Character, EachKindFiresTheTriggerOfItsName) {
  // Neighbours in this list differ, and the first differs from Default, so every call is a real
  // change and has to fire its trigger.
  for (Anim k : {Anim::Success, Anim::Fail, Anim::Finale, Anim::Bubbles5, Anim::Default}) {
    SCOPED_TRACE(std::string(Darari::Name(k)));
    D().SetAnimation(k);
    EXPECT_EQ(D().GetCurrentDarariAnim(), k);
    EXPECT_EQ(A().currentState(), Darari::Name(k));
    Frame();
    EXPECT_EQ(A().currentState(), Darari::Name(k)) << "only a throw returns by itself";
  }
}

TEST_F(Character, AThrowReturnsAFrameLaterByTheShotsLeft) {
  struct Case {
    int balls, kathy;
    // The two counts are added, and more than five left gives Default: 3+3 is 6 and gives Default,
    // while 3+2 is 5 and gives Bubbles5. An empty cannon also counts as few.
    Anim after;
  } cases[] = {{30, 0, Anim::Default}, {6, 0, Anim::Default}, {5, 0, Anim::Bubbles5},
               {3, 2, Anim::Bubbles5}, {3, 3, Anim::Default}, {0, 0, Anim::Bubbles5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balls) + "+" + std::to_string(c.kathy));
    D().Force_Start();
    Shoot().ballCount = c.balls;
    Shoot().Ball_Count_Kathy = c.kathy;
    D().SetAnimation(Anim::Throw);
    EXPECT_EQ(A().currentState(), "Throw");
    EXPECT_EQ(D().GetCurrentDarariAnim(), Anim::Throw);
    Frame();
    EXPECT_EQ(A().currentState(), Darari::Name(c.after));
    EXPECT_EQ(D().GetCurrentDarariAnim(), c.after);
  }
}

TEST_F(Character, TheSameKindAgainFiresNoTriggerButIsLogged) {
  StaticSet::IS_LOG_INGAME = true;
  engine::LogCapture log;
  D().SetAnimation(Anim::Fail);
  world_->Advance(0.5);
  const float before = A().stateTime();
  // The state must have run a while before the repeat; a restart would put the time back near
  // zero, and the later comparison would catch it.
  ASSERT_GT(before, 0.4f);
  log.Clear();
  D().SetAnimation(Anim::Fail);
  EXPECT_TRUE(log.Contains("Set animation state : Fail -> Fail"));
  EXPECT_GE(A().stateTime(), before) << "a replayed trigger would restart the state";

  // A second throw within the frame is not replayed either; the return still comes a frame later.
  Shoot().ballCount = 20;
  // This first throw has returned to Default after the frame, so the next one fires anew and the
  // one after it is the repeat.
  D().SetAnimation(Anim::Throw);
  Frame();
  D().SetAnimation(Anim::Throw);
  D().SetAnimation(Anim::Throw);
  EXPECT_EQ(A().currentState(), "Throw");
  Frame();
  EXPECT_EQ(A().currentState(), "Default");
  // The switch is static and outlives the fixture, so it is put back for the tests that follow.
  StaticSet::IS_LOG_INGAME = false;
}

// The kind change is logged whatever the in-game log switch says, a repeated kind included; only a new
// kind fires its trigger.
TEST_F(Character, TheChangeIsLoggedWithTheInGameLogOff) {
  StaticSet::IS_LOG_INGAME = false;
  engine::LogCapture log;
  D().SetAnimation(Anim::Success);
  EXPECT_TRUE(log.Contains("Set animation state : Default -> Success"));
  world_->Advance(0.5);
  const float before = A().stateTime();
  log.Clear();
  D().SetAnimation(Anim::Success);
  EXPECT_TRUE(log.Contains("Set animation state : Success -> Success"));
  EXPECT_GE(A().stateTime(), before) << "no trigger for the kind it already has";
  EXPECT_EQ(A().currentState(), "Success");
}

TEST_F(Character, StageStartAndEndGoBackToDefault) {
  D().SetAnimation(Anim::Finale);
  D().Force_End();
  EXPECT_EQ(D().GetCurrentDarariAnim(), Anim::Default);
  EXPECT_EQ(A().currentState(), "Default");
  D().SetAnimation(Anim::Fail);
  // The reference is emptied to show that Force_Start looks the shoot manager up again, which the
  // return from a throw needs for its ball counts.
  D().gamePlay_ShootManager = {};
  D().Force_Start();
  EXPECT_EQ(A().currentState(), "Default");
  EXPECT_NE(D().gamePlay_ShootManager.get(), nullptr);
}

TEST_F(Character, CountIsNoKindToPlay) {
  engine::LogCapture log;
  // A refused kind must leave both the recorded kind and the animator alone, and report exactly
  // one error.
  D().SetAnimation(Anim::Count);
  EXPECT_EQ(D().GetCurrentDarariAnim(), Anim::Default);
  EXPECT_EQ(A().currentState(), "Default");
  EXPECT_EQ(log.CountErrors(), 1);
}

}  // namespace
