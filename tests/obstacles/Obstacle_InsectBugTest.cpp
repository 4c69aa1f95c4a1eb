#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ObstacleTestSupport.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_DestroyBubble.h"
#include "engine/Random.h"
#include "obstacles/Obstacle_InsectBug.h"

using namespace obstacle_test;

namespace insectbug_suite {

using GPD = GamePlayDatas;

/// Draws from a script: 0 gives the lowest value of a range, kTop the highest; kTop once it runs out.
class Script : public engine::Random::Source {
 public:
  static constexpr uint32_t kTop = 0xFFFFFFFFu;
  explicit Script(std::deque<uint32_t> values) : values_(std::move(values)) {}
  uint32_t Next() override {
    if (values_.empty()) return kTop;
    uint32_t v = values_.front();
    values_.pop_front();
    return v;
  }

 private:
  std::deque<uint32_t> values_;
};

class Obstacle_InsectBug : public RealOverlays {
 protected:
  void SetUp() override {
    RealOverlays::SetUp();
    BuildMap("N1,N2,N3,N4/N2,N3,N4/N3,N4,N1,N2/N4,N1,N2");  // rows 0 to 3
    Clear().BeforeCollect_Count = 5;  // goals left: no clear check ends the stage
    world_->Advance(5.0);            // the stage's start is over
    ASSERT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  }
  void TearDown() override {
    engine::Random::SetSource(nullptr);
    RealOverlays::TearDown();
  }
  GamePlay_DestroyBubble& Destroyer() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  /// An insect bug brought by a marker on row `row`, as the spawner brings it.
  ::Obstacle_InsectBug& Bring(int row) {
    Destroyer().InsectBug_Count += 1;
    auto& bug = *Pool().Spawn("Obstacle_InsectBug")->GetComponent<::Obstacle_InsectBug>();
    bug.Init();
    bug.InsectBug_Start(*::Bubble::AtCell(0, row));
    return bug;
  }
  std::vector<::Bubble*> Row(int row) {
    std::vector<::Bubble*> out;
    for (int x = 0; x < GPD::Bubble_Tile.width(); ++x)
      if (::Bubble* b = ::Bubble::AtCell(x, row)) out.push_back(b);
    return out;
  }
  /// Every bubble of the row held (true), none held (false); anything else fails.
  bool Held(int row) {
    int held = 0;
    auto bubbles = Row(row);
    for (::Bubble* b : bubbles) held += b->isInsectBug;
    EXPECT_TRUE(held == 0 || held == static_cast<int>(bubbles.size())) << "row " << row << " partly held";
    return held > 0;
  }
  void EmptyRow(int row) {
    for (::Bubble* b : Row(row)) Destroyer().ResetBubble(b->PosX, b->PosY);
  }
  bool Settled() { return !GPD::isInsectBug_Moving && GPD::CURRENT_STATE == GPD::STATE_READY; }
};

// Entering holds the aim for 0.8 s; the end of the turn that brought it is swallowed; then three moves
// (down, up, and one onto its own held row that still costs a move) and the next end of turn makes it
// disappear, giving its row free and the count back.
TEST_F(Obstacle_InsectBug, ItTakesItsRowMovesThreeTimesThenDisappears) {
  engine::Random::SetSource(std::make_unique<Script>(std::deque<uint32_t>{Script::kTop, 0, 0}));
  ::Obstacle_InsectBug& bug = Bring(0);
  engine::GameObject* holder = Setter().Bubble_Set_Transform.get();
  EXPECT_EQ(bug.transform().parent(), &holder->transform());
  EXPECT_TRUE(Held(0));
  EXPECT_TRUE(GPD::isInsectBug_Moving);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_TORNADO);
  EXPECT_TRUE(Shown(bug.Anim_Start));
  EXPECT_FLOAT_EQ(bug.transform().position().y, ::Bubble::AtCell(0, 0)->transform().position().y);
  world_->Advance(0.85);
  EXPECT_TRUE(Settled());
  EXPECT_TRUE(Shown(bug.Anim_Idle));

  bug.InsectBug_Move();  // the turn that brought it
  EXPECT_EQ(bug.CurrentLine, 0);
  EXPECT_EQ(bug.InsectBug_HP, 3);
  EXPECT_TRUE(Settled());

  TakeSounds();
  bug.InsectBug_Move();  // down to the last row
  EXPECT_EQ(bug.InsectBug_HP, 2);
  EXPECT_EQ(bug.CurrentLine, 3);
  EXPECT_EQ(bug.BeforeLine, 0);
  EXPECT_FALSE(Held(0));
  EXPECT_TRUE(Held(3));
  EXPECT_TRUE(GPD::isInsectBug_Moving);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_TORNADO);
  EXPECT_TRUE(Shown(bug.Anim_Down));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_insectbug_move"}));
  world_->Advance(0.85);
  EXPECT_TRUE(Settled());
  EXPECT_TRUE(Shown(bug.Anim_Idle));
  EXPECT_FLOAT_EQ(bug.transform().position().y, ::Bubble::AtCell(0, 3)->transform().position().y);

  bug.InsectBug_Move();  // up to row 0
  EXPECT_EQ(bug.CurrentLine, 0);
  EXPECT_TRUE(Shown(bug.Anim_Up));
  world_->Advance(0.85);

  bug.InsectBug_Move();  // row 0 again: its own, held, so it stays
  EXPECT_EQ(bug.InsectBug_HP, 0);
  EXPECT_EQ(bug.CurrentLine, 0);
  EXPECT_TRUE(Settled());

  TakeSounds();
  bug.InsectBug_Move();  // no moves left
  EXPECT_TRUE(Shown(bug.Anim_Disappear));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_insectbug_disappear"}));
  EXPECT_TRUE(GPD::isInsectBug_Moving);
  world_->Advance(0.85);
  EXPECT_FALSE(Pool().IsSpawned(bug.gameObject()));
  EXPECT_EQ(bug.transform().parent(), &holder->transform()) << "it stays under the board holder";
  EXPECT_EQ(Destroyer().InsectBug_Count, 0);
  EXPECT_FALSE(Held(0));
  EXPECT_TRUE(Settled());
  bug.InsectBug_Move();  // a returned insect bug does nothing
  EXPECT_EQ(Destroyer().InsectBug_Count, 0);
}

// A drawn row that another insect bug holds leaves it where it is but still costs a move.
TEST_F(Obstacle_InsectBug, AHeldTargetRowCostsAMove) {
  ::Obstacle_InsectBug& upper = Bring(0);
  ::Obstacle_InsectBug& lower = Bring(3);
  world_->Advance(0.85);
  engine::Random::SetSource(std::make_unique<Script>(std::deque<uint32_t>{Script::kTop}));
  upper.InsectBug_Move();
  upper.InsectBug_Move();  // draws row 3, held by the other
  EXPECT_EQ(upper.CurrentLine, 0);
  EXPECT_EQ(upper.InsectBug_HP, 2);
  EXPECT_TRUE(Held(0));
  EXPECT_TRUE(Held(3));
  EXPECT_EQ(lower.CurrentLine, 3);
  EXPECT_TRUE(Settled());
}

// Its row run empty: it dies at the next move call (the first being swallowed), 0.8 s later the count
// is one less; a second leave meanwhile is refused.
TEST_F(Obstacle_InsectBug, AnEmptiedRowKillsItOnce) {
  ::Obstacle_InsectBug& bug = Bring(2);
  world_->Advance(0.85);
  bug.InsectBug_Move();
  EmptyRow(2);
  TakeSounds();
  bug.InsectBug_Move();
  EXPECT_TRUE(Shown(bug.Anim_Die));
  bug.InsectBug_Die();  // the swatter
  bug.InsectBug_Out();  // the stage reset
  bug.InsectBug_Move();
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"wb2_insectbug_die"}));
  world_->Advance(0.85);
  EXPECT_FALSE(Pool().IsSpawned(bug.gameObject()));
  EXPECT_EQ(Destroyer().InsectBug_Count, 0);
  EXPECT_TRUE(Settled());
}

// A row that runs empty while it enters kills it once it is in.
TEST_F(Obstacle_InsectBug, ARowEmptiedWhileEnteringKillsIt) {
  ::Obstacle_InsectBug& bug = Bring(2);
  EmptyRow(2);
  world_->Advance(0.85);
  EXPECT_TRUE(Shown(bug.Anim_Die));
  world_->Advance(0.85);
  EXPECT_FALSE(Pool().IsSpawned(bug.gameObject()));
  EXPECT_EQ(Destroyer().InsectBug_Count, 0);
}

// The leaving steps of a won or lost stage leave its state alone.
TEST_F(Obstacle_InsectBug, AnEndedStageKeepsItsState) {
  ::Obstacle_InsectBug& bug = Bring(1);
  world_->Advance(0.85);
  GPD::CURRENT_STATE = GPD::STATE_SUCCESS;
  bug.InsectBug_Out();
  world_->Advance(0.85);
  EXPECT_FALSE(Pool().IsSpawned(bug.gameObject()));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_SUCCESS);
  EXPECT_FALSE(Held(1));
}

}  // namespace insectbug_suite
