/*
 * Tests the effect manager's part in ending a won stage, together with the score texts and the
 * honey chip's flight. LastFirecracker drops the board, turns the remaining shots into bonus balls
 * and counts both groups; as they land the counters fall, and the success popup opens when neither
 * is above zero. That gate works only in STATE_SUCCESS, so the state is set before the call that
 * should open it. The honey chip follows a timed path of its own and changes score and goal count
 * on arrival.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/StageEffectSteps.h"

using namespace board_test;
using GPD = GamePlayDatas;
using BT = Define_GamePlay::BubbleType;

namespace effects_end_suite {

class StageEnd : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Effect templates and stage effect steps are registered here, ahead of the build in Start.
    GamePlay_EffectManager::AddTemplateStep();
    StageEffectSteps::Add();
  }
  void Start(const std::string& map) {
    BuildMap(map);
    Advance(2.5);
    TakeSounds();
  }
  void Advance(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  // Advances until the popup was asked for, at most `limit` seconds; the time it took.
  double UntilOpened(double limit) {
    double t = 0;
    // Stops at the first frame on which the latch is set. A result near the limit means the popup
    // never came, so callers check Opens as well.
    for (; t < limit && Opens() == 0; t += 1.0 / 60) world_->Step(1.0 / 60);
    return t;
  }
  // The success popup asked of the clear manager (its latch lets it open once a stage).
  int Opens() {
    auto* clear = world_->Find("GamePlay_GameClearManager")->GetComponent<GamePlay_GameClearManager>();
    // This reads the latch and is no count of calls; 1 means that the popup was opened at least
    // once.
    return clear->isOpenPopup ? 1 : 0;
  }
  GamePlay_EffectManager& Fx() {
    return *world_->Find("GamePlay_EffectManager")->GetComponent<GamePlay_EffectManager>();
  }
  engine::GameObject& Holder() { return *Setter().DropingBubble_Set_Transform.get(); }
  // The bonus balls under the falling-bubble holder, in making order.
  std::vector<Bubble*> BonusBalls() {
    std::vector<Bubble*> out;
    engine::Transform& t = Holder().transform();
    for (int i = 0; i < t.childCount(); ++i) {
      engine::GameObject& o = t.GetChild(i)->gameObject();
      Bubble* b = o.GetComponent<Bubble>();
      // Dropped board bubbles can hang under the same holder, so the flag picks out the bonus
      // balls, and the pool check leaves out those already returned.
      if (b && b->isLastBubble && Pool().IsSpawned(o)) out.push_back(b);
    }
    return out;
  }
  // The ball reaches the floor under the pots.
  void Land(Bubble& b) {
    // The landing is reported by a direct callback with the real floor collider, without waiting
    // for a fall.
    static_cast<engine::Component&>(b).OnTriggerEnter2D(*world_->Find("Bottom_Wall")->GetComponent<engine::Collider2D>());
  }
  bool Active(const engine::ObjectRef& r) { return r.get() && r.get()->activeSelf(); }

};

TEST_F(StageEnd, WonWithTheLastBallAndAnEmptyBoardOpensThePopupAtOnce) {
  Start("N1");
  Setter().Clear_RemainBubble();
  Advance(3);  // the dropped bubble lands
  ASSERT_EQ(Fx().LastDropBubbleCount, 0);
  // Won only after the drop has settled, so that the popup can come from nothing but the call
  // below.
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  // With no balls to make and nothing falling there is nothing to wait for; the popup is open
  // before another frame runs.
  Fx().LastFirecracker(0);
  EXPECT_EQ(Opens(), 1);
  EXPECT_TRUE(BonusBalls().empty());
  EXPECT_FALSE(Active(Fx().Endless_Wall)) << "the gate takes the wall down again";
}

TEST_F(StageEnd, BonusBallsAreMadeFiredAndCountedBeforeThePopup) {
  Start("N1,N2,N3/N4");
  Bubble& ready = *Shoot().mReadyBubble.get();
  // The ready ball gets a plain colour, which the first bonus ball should take over.
  ready.CurrentBubbleType = BT::Red_Bubble;
  Bubble* next = Shoot().mChangeBubble.get();
  // Two balls and one extra make the 3 passed to LastFirecracker; the shooter's own total is
  // checked against it later.
  Shoot().ballCount = 2;
  Shoot().Ball_Count_Kathy = 1;
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  auto& scores = *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>();
  const int scoreBefore = scores.Current_Score;
  Fx().LastFirecracker(3);

  EXPECT_FALSE(Pool().IsSpawned(ready.gameObject()));
  EXPECT_FALSE(ready.isReadyBubble);
  // The stage may have no next ball, so this part is checked only if there is one.
  if (next) {
    EXPECT_FALSE(Pool().IsSpawned(next->gameObject()));
  }
  EXPECT_EQ(Fx().LastBubbleCount, 3);
  // Four is the whole map: three bubbles in the first row and one in the second.
  EXPECT_EQ(Fx().LastDropBubbleCount, 4) << "the board dropped";
  EXPECT_TRUE(Active(Fx().Endless_Wall));
  EXPECT_TRUE(Active(Fx().Bonus_BubbleTime));
  EXPECT_FALSE(Shoot().isDrawAimLine);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_BonusBubble_Time", "wb2_before_ClearBomb"}));

  std::vector<Bubble*> balls = BonusBalls();
  ASSERT_EQ(balls.size(), 3u);
  EXPECT_EQ(balls[0]->CurrentBubbleType, BT::Red_Bubble) << "the first ball takes the ready colour";
  // The first ball sits one unit apart in depth from the other two, though all three share the
  // same slot in x and y.
  const float zs[] = {-201, -200, -200};
  engine::Vec3 slot = world_->Find("Shoot_StartPos")->transform().position();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int kind = static_cast<int>(balls[i]->CurrentBubbleType);
    // Kinds 1 to 4 are the plain colours; the balls after the first may have any of them.
    EXPECT_TRUE(kind >= 1 && kind <= 4);
    EXPECT_FLOAT_EQ(balls[i]->transform().position().z, zs[i]);
    EXPECT_NEAR(balls[i]->transform().position().x, slot.x, 1e-4);
    EXPECT_NEAR(balls[i]->transform().position().y, slot.y, 1e-4);
    EXPECT_FLOAT_EQ(balls[i]->mCircleCollider2D->radius(), 0.2f);
  }

  // Loaded for two seconds, the balls are spent only when they fly.
  Advance(1.9);
  // At 1.9 s the balls are still held: the shots are not yet taken from the count, and the bodies
  // are kinematic so they cannot fall out of the slot.
  EXPECT_EQ(Shoot().BallsLeft(), 3);
  EXPECT_TRUE(balls[0]->Bubble_rigidbody2D->isKinematic());
  // Now at 2.05 s, just past the two-second hold.
  Advance(0.15);
  EXPECT_EQ(Shoot().BallsLeft(), 0);
  EXPECT_EQ(Shoot().Ball_Count_Text ? Shoot().Ball_Count_Text->text() : "0", "0");
  EXPECT_FALSE(Active(Fx().Bonus_BubbleTime));
  for (Bubble* b : balls) {
    // To fly and bounce the balls must be dynamic and solid at once; a trigger would pass through
    // the pots and walls.
    EXPECT_FALSE(b->Bubble_rigidbody2D->isKinematic());
    EXPECT_FALSE(b->mCircleCollider2D->isTrigger());
    EXPECT_GT(b->Bubble_rigidbody2D->velocity().y, 0) << "pushed upward";
  }
  std::vector<std::string> sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "wb2_after_ClearBomb"), sounds.end());
  EXPECT_EQ(Pool().SpawnedCount("Eff_Congratulations"), 1);
  // The popup must still be closed, since both counters have balls and bubbles on their way.
  EXPECT_EQ(Opens(), 0);

  // Every ball and dropped bubble lands, then the gate opens once.
  const double landed = UntilOpened(15);
  EXPECT_GT(landed, 0.5) << "the balls fly up before they fall into the pots";
  EXPECT_GT(scores.Current_Score, scoreBefore) << "the pots score what falls in";
  EXPECT_EQ(Opens(), 1);
  // Not compared with zero exactly, because a counter may go below it; Force_Start clears such a
  // rest.
  EXPECT_LE(Fx().LastBubbleCount, 0);
  EXPECT_LE(Fx().LastDropBubbleCount, 0);
  EXPECT_FALSE(Active(Fx().Endless_Wall));
  EXPECT_TRUE(Active(Clear().TopBlocker_3));
  EXPECT_EQ(Pool().SpawnedCount("Eff_Congratulations"), 0);
}

TEST_F(StageEnd, AReadyBallThatIsNoColourGivesTheFirstBonusBallARandomColour) {
  Start("N1");
  // A special kind cannot be handed on, so the ball gets one of the kinds 1 to 4. Which one is
  // random, and the check accepts the range.
  Shoot().mReadyBubble.get()->CurrentBubbleType = BT::RainBowBall;
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  Fx().LastFirecracker(1);
  std::vector<Bubble*> balls = BonusBalls();
  ASSERT_EQ(balls.size(), 1u);
  const int kind = static_cast<int>(balls[0]->CurrentBubbleType);
  EXPECT_TRUE(kind >= 1 && kind <= 4) << kind;
}

TEST_F(StageEnd, OnlyAWonStageOpensTheGate) {
  Start("N1");
  for (int state : {GPD::STATE_READY, GPD::STATE_FAILED, GPD::STATE_SHOOT}) {
    SCOPED_TRACE(state);
    GPD::CURRENT_STATE = state;
    // Both counters are set by hand so that one report would be enough to open the gate; the state
    // is then the only thing in its way. The report still lowers the count from 1 to 0.
    Fx().LastBubbleCount = 1;
    Fx().LastDropBubbleCount = 0;
    Fx().SetLastBubbleCount();
    EXPECT_EQ(Fx().LastBubbleCount, 0);
    EXPECT_EQ(Opens(), 0);
  }
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  Fx().LastBubbleCount = 1;
  // One is left in each group. The ball's report empties the first and the gate stays shut; the
  // bubble's report empties the second and opens it.
  Fx().LastDropBubbleCount = 1;
  Fx().SetLastBubbleCount();
  EXPECT_EQ(Opens(), 0) << "a dropped bubble is still falling";
  Fx().SetLastDropBubbleCount();
  EXPECT_EQ(Opens(), 1);
}

TEST_F(StageEnd, AVanishedBallCountsAsLandedOnceAndANewStageStartsFromZero) {
  Start("N1");
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  // The balls are spawned by hand here and not by LastFirecracker, so the counter has to be given
  // its 3 as well.
  Fx().LastBubbleCount = 3;
  std::vector<Bubble*> made;
  for (int i = 0; i < 3; ++i) {
    Bubble* b = Pool().Spawn("Green_Bubble", &Holder().transform())->GetComponent<Bubble>();
    b->isLastBubble = true;
    made.push_back(b);
  }
  // One leaves without reporting; the others report their landing.
  Pool().Despawn(made[0]->gameObject());
  // Landing the second ball also finds that the first is gone: 3 less one report less one vanished
  // leaves 1.
  Land(*made[1]);
  EXPECT_EQ(Fx().LastBubbleCount, 1) << "one report and the vanished ball";
  EXPECT_EQ(Opens(), 0);
  // Running the check again must not find the same missing ball a second time, or the count would
  // reach 0 and the popup would open with a ball still out.
  Fx().CheckShowPopup();
  EXPECT_EQ(Fx().LastBubbleCount, 1) << "the vanished ball is not counted twice";
  Land(*made[2]);
  EXPECT_EQ(Fx().LastBubbleCount, 0);
  EXPECT_EQ(Opens(), 1);

  // A leftover below zero does not reach the next stage.
  Fx().LastDropBubbleCount = -3;
  Fx().Force_Start();
  EXPECT_EQ(Fx().LastBubbleCount, 0);
  EXPECT_EQ(Fx().LastDropBubbleCount, 0);
}

TEST_F(StageEnd, BonusAndPotTextsRiseFadeAndRestart) {
  Start("N1");
  struct Case {
    const char* name;
    std::function<void()> show;
    engine::ObjectRef text;
    // Local height at start and end, and the seconds between. The acorn texts rise 0.23 in 0.5 s,
    // the pot texts 0.42 in 0.8 s from a start height that varies with the pot.
    float from, to, time;
  } cases[] = {
      {"acorn 1", [&] { Fx().Bonus_ComboEffect(1); }, Fx().Bonus_Combo_1, 0.63f, 0.86f, 0.5f},
      {"acorn 5", [&] { Fx().Bonus_ComboEffect(5); }, Fx().Bonus_Combo_5, 0.63f, 0.86f, 0.5f},
      {"pot 1", [&] { Fx().Add_PotScoreEffect(1); }, Fx().Pot_Score_1, 0.92f, 1.34f, 0.8f},
      {"pot 2", [&] { Fx().Add_PotScoreEffect(2); }, Fx().Pot_Score_2, 0.98f, 1.40f, 0.8f},
      {"pot 3", [&] { Fx().Add_PotScoreEffect(3); }, Fx().Pot_Score_3, 1.02f, 1.44f, 0.8f},
      {"pot 5", [&] { Fx().Add_PotScoreEffect(5); }, Fx().Pot_Score_5, 0.92f, 1.34f, 0.8f},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* o = c.text.get();
    ASSERT_NE(o, nullptr);
    auto* label = o->GetComponent<engine::TextRenderer>();
    c.show();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_NEAR(o->transform().localPosition().y, c.from, 1e-4);
    EXPECT_FLOAT_EQ(o->transform().localPosition().z, -110);
    // Halfway through, the text must have left its start and begun to fade, which gives the
    // restart something to undo.
    Advance(c.time / 2);
    const float mid = o->transform().localPosition().y;
    EXPECT_GT(mid, c.from);
    EXPECT_LT(label->color().a, 1);
    // A second hit restarts the text from its start, opaque, and its first fade no longer hides it.
    c.show();
    EXPECT_NEAR(o->transform().localPosition().y, c.from, 1e-4);
    EXPECT_FLOAT_EQ(label->color().a, 1);
    // This is 1.25 times the duration after the first call but 0.75 after the second. If the first
    // fade were still running, it would have hidden the text by now.
    Advance(c.time * 0.75);
    EXPECT_TRUE(o->activeSelf());
    // At 1.1 times the duration after the restart the text has reached its end height and is
    // hidden.
    Advance(c.time * 0.35);
    EXPECT_NEAR(o->transform().localPosition().y, c.to, 1e-3);
    EXPECT_FALSE(o->activeSelf());
  }
  // Other numbers do nothing.
  for (int n : {0, 3, 6}) Fx().Bonus_ComboEffect(n);
  for (int n : {0, 6}) Fx().Add_PotScoreEffect(n);
  EXPECT_FALSE(Fx().Pot_Score_3.get()->activeSelf());
}

TEST_F(StageEnd, ABrokenHoneyChipFliesToTheGoalAndCountsOnArrival) {
  Start("N1");
  engine::GameObject& goal = world_->CreateObject("Goal_Img_Port", world_->Find("GameScale"));
  goal.transform().SetPosition({2, 4, -5});
  Clear().Goal_Img_Port = engine::ObjectRef(&goal);
  Clear().Collect_Count = 2;
  // The chip is counted as floating beforehand, so that its arrival can bring the count from 1
  // down to 0.
  Clear().FloatingCollect_Count = 1;
  auto& scores = *world_->Find("GamePlay_ScoreManager")->GetComponent<GamePlay_ScoreManager>();
  const int before = scores.Current_Score;
  // The piece a green chip leaves behind.
  engine::GameObject* chip = Pool().Spawn("HoneyChip_Green", engine::Vec3{-1, 1, -10});
  ASSERT_NE(chip, nullptr);
  // The sound plays at once, although the chip itself does not move yet.
  Fx().StartDelay_Effect(chip->transform());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_Get_Bee"});
  Advance(0.3);
  EXPECT_FLOAT_EQ(chip->transform().localScale().x, 1) << "it waits 0.4 s, then grows";
  // At about 0.58 s the growth is near its peak of 1.5; the wide tolerance allows for the frame on
  // which it is read.
  Advance(0.28);
  EXPECT_NEAR(chip->transform().localScale().x, 1.5f, 0.1f);
  EXPECT_EQ(Clear().Collect_Count, 2);
  Advance(0.35);  // 0.93 s
  EXPECT_TRUE(Pool().IsSpawned(*chip));
  // On its way from z -310 to the goal picture's z - 210.
  EXPECT_GT(chip->transform().position().z, -310);
  EXPECT_LT(chip->transform().position().z, -215);
  // At about 1.05 s the chip has landed. The goal counts change here and not when the flight
  // begins.
  Advance(0.12);
  EXPECT_FALSE(Pool().IsSpawned(*chip));
  EXPECT_NEAR(chip->transform().position().x, 2, 1e-3);
  EXPECT_NEAR(chip->transform().position().y, 4, 1e-3);
  // The goal stands at z -5, and -5 - 210 gives -215. The position is read after the despawn, from
  // the pooled object.
  EXPECT_NEAR(chip->transform().position().z, -215, 1e-3);
  EXPECT_EQ(scores.Current_Score - before, 500);
  EXPECT_EQ(Clear().Collect_Count, 1);
  EXPECT_EQ(Clear().FloatingCollect_Count, 0);
}

}  // namespace effects_end_suite
