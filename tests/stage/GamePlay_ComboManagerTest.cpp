/*
 * Drives the combo counter through pops and misses and compares the rewards on the pots, the
 * sounds and the combo text. AddCombo raises the count and, up to level 7, the reward level;
 * RemoveCombo clears the count but takes away just one level with its items. The two numbers
 * therefore part after a miss, and the level rises again when the count has caught up with it.
 * Sounds are drained by TakeSounds, so a check sees what was played since the last drain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/render/TextRenderer.h"
#include "stage/CharacterSteps.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_Fever.h"

using namespace board_test;
using GPD = GamePlayDatas;

namespace {

class ComboManager : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    GamePlayScene::AddStep("test.managers", 300, [](engine::GameObject&) {});
    // The character's steps must be added before Start builds the stage; the fixture leaves the
    // building to each test, which may choose another mode or pot string.
    CharacterSteps::Add();
  }
  void Start(int controller = 1, const std::string& pot = "") {
    Stage s;
    s.map = "N1";
    s.controller = controller;
    s.pot = pot;
    Build(s);
    // The stage gets 2.5 s to settle, and the sounds of that time are thrown away.
    world_->Advance(2.5);
    TakeSounds();
  }
  GamePlay_ComboManager& Combo() { return *world_->Find("GamePlay_ComboManager")->GetComponent<GamePlay_ComboManager>(); }
  bool Shown(const std::string& name) { return world_->Find("Pot_Set")->transform().Find(name)->gameObject().activeSelf(); }
  /// The names of the acorns and covers now shown, in a fixed order.
  std::string ShownItems() {
    std::string out;
    // The order is that of earning, with the covers for target pots last, so the expected strings
    // grow at the end as the level rises.
    for (const char* n : {"Bonus_1", "Bonus_5", "Pot_Cover_1", "Pot_Cover_5", "Bonus_2", "Bonus_4", "Pot_Cover_2",
                          "Pot_Cover_4", "Pot_Cover_1_P", "Pot_Cover_2_P", "Pot_Cover_4_P", "Pot_Cover_5_P"})
      if (Shown(n)) out += std::string(out.empty() ? "" : " ") + n;
    return out;
  }
  // Each pop uses a newly spawned bubble, since the combo text takes its place from the bubble it
  // is given.
  void Add() { Combo().AddCombo(*Pool().Spawn("Green_Bubble")->GetComponent<::Bubble>()); }
};

TEST_F(ComboManager, EachLevelShowsItsItemOnce) {
  struct Step {
    int level;
    const char* shown;
    // Compared as a whole list, so both the order and the absence of extra sounds are checked. The
    // number in a sound's name is not the combo it plays at: the fourth pop plays
    // wb2_5combo_amazing.
    std::vector<std::string> sounds;
  } steps[] = {
      {1, "", {}},
      {2, "Bonus_1", {"wb2_Make_acorn"}},
      {3, "Bonus_1 Bonus_5", {"wb2_Make_acorn", "wb2_3combo_great"}},
      {4, "Bonus_1 Bonus_5 Pot_Cover_1 Pot_Cover_5", {"wb2_Pot_Close", "wb2_5combo_amazing"}},
      {5,
       "Bonus_1 Bonus_5 Pot_Cover_1 Pot_Cover_5 Bonus_2",
       {"wb2_Make_acorn", "wb2_Bubble_Combo1", "wb2_6combo_wimbrofever", "wb2_BGM_Fever_1", "wb2_Fever_Effect_Bg_1"}},
      {6,
       "Bonus_1 Bonus_5 Pot_Cover_1 Pot_Cover_5 Bonus_2 Bonus_4",
       {"wb2_Make_acorn", "wb2_Bubble_Combo1", "wb2_7combo_perfect"}},
      {7,
       "Bonus_1 Bonus_5 Pot_Cover_1 Pot_Cover_5 Bonus_2 Bonus_4 Pot_Cover_2 Pot_Cover_4",
       {"wb2_Pot_Close", "wb2_9combo_fantastic"}},
      {7, "Bonus_1 Bonus_5 Pot_Cover_1 Pot_Cover_5 Bonus_2 Bonus_4 Pot_Cover_2 Pot_Cover_4", {}},
      {7,
       "Bonus_1 Bonus_5 Pot_Cover_1 Pot_Cover_5 Bonus_2 Bonus_4 Pot_Cover_2 Pot_Cover_4",
       {"wb2_10combo_superwimbrofever", "wb2_BGM_Fever_2", "wb2_Fever_Effect_Bg_2"}},
  };
  Start();
  int combo = 0;
  for (const Step& s : steps) {
    Add();
    // The rows stand for combos 1 to 9, while the level stops at 7. Combo 8 is silent, and combo 9
    // adds the second fever without a new item.
    ++combo;
    SCOPED_TRACE(combo);
    EXPECT_EQ(Combo().current_Combo, combo);
    EXPECT_EQ(Combo().current_Combo_Mode, s.level);
    EXPECT_EQ(ShownItems(), s.shown);
    EXPECT_EQ(TakeSounds(), s.sounds);
  }
}

TEST_F(ComboManager, MissStepsDownOneLevelAndTheLevelIsEarnedAgain) {
  Start();
  // Three pops give combo 3 and level 3, so the miss leaves combo 0 and level 2. The next pop
  // makes combo 1, which is below level 2 and earns nothing.
  for (int i = 0; i < 3; ++i) Add();
  TakeSounds();
  Combo().RemoveCombo();
  EXPECT_EQ(Combo().current_Combo, 0);
  EXPECT_EQ(Combo().current_Combo_Mode, 2);
  EXPECT_EQ(ShownItems(), "Bonus_1");
  EXPECT_TRUE(TakeSounds().empty()) << "an acorn leaves without the pot sound";
  EXPECT_FALSE(Combo().gamePlay_Fever.get()->Great_Anim.get()->activeSelf()) << "the miss hides the praise of combo 3";
  Add();
  EXPECT_EQ(Combo().current_Combo_Mode, 2);
  EXPECT_EQ(ShownItems(), "Bonus_1");

  // Covers open in pairs with one pot-open sound; leaving level 1 removes nothing.
  for (int i = 0; i < 3; ++i) Add();  // combo 4
  // Four pops since the miss give level 4 and not 2 + 4 = 6: the level follows the count once the
  // count passes it.
  EXPECT_EQ(Combo().current_Combo_Mode, 4);
  TakeSounds();
  Combo().RemoveCombo();
  EXPECT_EQ(ShownItems(), "Bonus_1 Bonus_5");
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"wb2_Pot_Open"});
  // The closed cover is swapped for a separate leaving object, which hides itself by the time 2.1
  // s have passed.
  EXPECT_TRUE(Shown("Pot_Cover_1_disappear"));
  world_->Advance(2.1);
  EXPECT_FALSE(Shown("Pot_Cover_1_disappear"));

  // Three misses take the level from 3 to 0, one level each, though the combo count is already 0.
  for (int level = 3; level >= 1; --level) Combo().RemoveCombo();
  EXPECT_EQ(Combo().current_Combo_Mode, 0);
  EXPECT_EQ(ShownItems(), "");
  Combo().RemoveCombo();  // at level 0 nothing changes
  EXPECT_EQ(Combo().current_Combo_Mode, 0);
}

TEST_F(ComboManager, ResetRemovesEverythingWithOnePotOpenPerCoverPairAndOneAtTheEnd) {
  struct Case {
    int combos;
    // One sound comes at the end in any case. Combo 3 has no covers and gives 1, combo 4 has one
    // pair and gives 2, combo 9 has both pairs and gives 3.
    int potOpens;
  } cases[] = {{0, 1}, {3, 1}, {4, 2}, {9, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combos);
    // The stage is built anew for each case, so no level is carried over from the case before.
    Start();
    for (int i = 0; i < c.combos; ++i) Add();
    TakeSounds();
    Combo().Combo_Reset();
    std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(static_cast<int>(std::count(sounds.begin(), sounds.end(), "wb2_Pot_Open")), c.potOpens);
    EXPECT_EQ(ShownItems(), "");
    EXPECT_EQ(Combo().current_Combo, 0);
    EXPECT_EQ(Combo().current_Combo_Mode, 0);
  }
}

TEST_F(ComboManager, TargetPotsOfAnEndlessStageGetTheirOwnCovers) {
  Start(GPD::GameMode_Endless, "P2,5");
  // Confirms that the pot string made pot 2 a target; without that the plain cover would be right
  // and the test would prove nothing.
  ASSERT_FALSE(Clear().Pot_2_normal);
  for (int i = 0; i < 7; ++i) Add();
  // Level 7 closes pots 2 and 4 as one pair, but pot 2 now uses its _P cover while pot 4 keeps the
  // plain one. The miss below has to open this mixed pair together.
  EXPECT_EQ(ShownItems(),
            "Bonus_1 Bonus_5 Pot_Cover_1 Pot_Cover_5 Bonus_2 Bonus_4 Pot_Cover_4 Pot_Cover_2_P");
  Combo().RemoveCombo();
  EXPECT_EQ(ShownItems(), "Bonus_1 Bonus_5 Pot_Cover_1 Pot_Cover_5 Bonus_2 Bonus_4");
}

TEST_F(ComboManager, ComboTextShowsTheCountAtTheBubbleFromTheEndOfTheFrameForTwoSeconds) {
  Start();
  // The text object is fetched once and kept, because the same object is reused for every combo.
  engine::GameObject* text = Combo().Combo_Eff.get();
  ASSERT_NE(text, nullptr);
  engine::GameObject* bubble = Pool().Spawn("Green_Bubble");
  bubble->transform().SetPosition({1.25f, -0.5f, -3});
  auto* b = bubble->GetComponent<::Bubble>();
  Combo().AddCombo(*b);
  EXPECT_FALSE(text->activeSelf()) << "combo 1 shows no text";
  world_->Advance(0.1);
  EXPECT_FALSE(text->activeSelf());

  Combo().AddCombo(*b);
  EXPECT_FALSE(text->activeSelf()) << "shown only at the end of the frame";
  world_->Advance(1.0 / 60);
  ASSERT_TRUE(text->activeSelf());
  EXPECT_EQ(text->GetComponent<engine::TextRenderer>()->text(), "2 Combo");
  EXPECT_FLOAT_EQ(text->transform().position().x, 1.25f);
  EXPECT_FLOAT_EQ(text->transform().position().y, -0.5f);
  // The depth is fixed and does not follow the bubble, whose z is -3 here.
  EXPECT_FLOAT_EQ(text->transform().position().z, -315.0f);

  // The next combo's text, 1.5 s later, is hidden by the earlier routine's timer half a second on.
  world_->Advance(1.5);
  bubble->transform().SetPosition({-2.0f, 1.0f, -3});
  Combo().AddCombo(*b);
  world_->Advance(1.0 / 60);
  EXPECT_EQ(text->GetComponent<engine::TextRenderer>()->text(), "3 Combo");
  EXPECT_FLOAT_EQ(text->transform().position().x, -2.0f);
  // About 2.1 s have passed since the first text appeared, so its two-second timer has run out,
  // although the second text has been up for only 0.6 s.
  world_->Advance(0.6);
  EXPECT_FALSE(text->activeSelf());
  // The second routine's own timer ends in this span too and finds the text already hidden.
  world_->Advance(2.0);
  EXPECT_FALSE(text->activeSelf());
}

TEST_F(ComboManager, ComboTextOfABubbleReturnedToThePoolStaysWhereTheBubbleWas) {
  Start();
  engine::GameObject* bubble = Pool().Spawn("Green_Bubble");
  bubble->transform().SetPosition({0.75f, 2.0f, -3});
  auto* b = bubble->GetComponent<::Bubble>();
  Combo().AddCombo(*b);
  Combo().AddCombo(*b);
  // The bubble leaves before the end of the frame, which is when the text appears. A pop normally
  // removes its bubble like this, so the text must not need it to be still spawned.
  Pool().Despawn(*bubble);
  world_->Advance(1.0 / 60);
  engine::GameObject* text = Combo().Combo_Eff.get();
  ASSERT_TRUE(text->activeSelf());
  EXPECT_FLOAT_EQ(text->transform().position().x, 0.75f);
  EXPECT_FLOAT_EQ(text->transform().position().y, 2.0f);
}

TEST_F(ComboManager, StageStartHidesEveryRewardAndClearsTheCount) {
  Start();
  // Eight pops reach level 7, where every plain item and cover is out, so the restart has the full
  // set to hide.
  for (int i = 0; i < 8; ++i) Add();
  Combo().Force_Start();
  EXPECT_EQ(ShownItems(), "");
  EXPECT_EQ(Combo().current_Combo, 0);
  EXPECT_EQ(Combo().current_Combo_Mode, 0);
  EXPECT_EQ(Combo().GetCombo(), 0);
}

}  // namespace
