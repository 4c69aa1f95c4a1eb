/*
 * Checks how the combo count drives the fever presentation: praise animations, voices, pot
 * overlays, start and running effects, and the music. Each test builds a stage, raises the count
 * through the combo manager or hands a count straight to the fever component, then reads back
 * which objects are active and which sounds play. World time is advanced by hand, because the
 * start effect gives way to the running effect only a second after a fever begins. Misses, resets
 * and a stage start are then checked for what they take away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/audio/Audio.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/CharacterSteps.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_Fever.h"

using namespace board_test;
using GPD = GamePlayDatas;

namespace {

// Holds the stage set-up and turns the component's many object references into short strings, so
// that one comparison proves both what is shown and that nothing else is. Call Start before the
// other helpers, since they look objects up in the built world without a null check.
class Fever : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    CharacterSteps::Add();
  }
  // Lets 2.5 s of stage opening pass, then starts the in-game music by hand so that tests can see
  // a fever silence it. The final TakeSounds drops everything recorded so far, leaving only sounds
  // the test itself causes.
  void Start(int controller = 1, const std::string& pot = "") {
    Stage s;
    s.map = "N1";
    s.controller = controller;
    s.pot = pot;
    Build(s);
    world_->Advance(2.5);
    AudioPlay_Manager::InGame_BGM_Play();
    TakeSounds();
  }
  GamePlay_ComboManager& Combo() {
    return *world_->Find("GamePlay_ComboManager")->GetComponent<GamePlay_ComboManager>();
  }
  GamePlay_Fever& F() { return *world_->Find("GamePlay_Fever")->GetComponent<GamePlay_Fever>(); }
  // Spawns a new bubble for each step, so the count climbs one at a time and passes through every
  // threshold on the way: Add(7) also triggers the fever at 5.
  void Add(int times = 1) {
    for (int i = 0; i < times; ++i) Combo().AddCombo(*Pool().Spawn("Green_Bubble")->GetComponent<::Bubble>());
  }
  // An unset reference counts as not shown.
  static bool On(const engine::ObjectRef& r) { return r.get() && r.get()->activeSelf(); }
  /// The praise animations shown, by name.
  std::string Praise() {
    // Names come out in the order of this list, not in the order the animations appeared, joined
    // by single spaces.
    GamePlay_Fever& f = F();
    std::string out;
    for (const engine::ObjectRef* r : {&f.Great_Anim, &f.Amazing_Anim, &f.WimbroFever_Anim, &f.Perfect_Anim,
                                       &f.Fantastic_Anim, &f.SuperWimbroFever_Anim, &f.Awesome_Anim,
                                       &f.Terrific_Anim, &f.Genius_Anim, &f.Wimbrotastic_Anim})
      if (On(*r)) out += std::string(out.empty() ? "" : " ") + r->get()->name();
    return out;
  }
  /// The fever pot overlays shown, by name.
  std::string Overlays() {
    GamePlay_Fever& f = F();
    std::string out;
    // The Normal overlays are listed before the Purple ones, so a purple pot 2 is named after a
    // normal pot 5.
    for (const engine::ObjectRef* r :
         {&f.WimbroFever_Pot_1_Normal, &f.WimbroFever_Pot_2_Normal, &f.WimbroFever_Pot_4_Normal,
          &f.WimbroFever_Pot_5_Normal, &f.WimbroFever_Pot_1_Purple, &f.WimbroFever_Pot_2_Purple,
          &f.WimbroFever_Pot_4_Purple, &f.WimbroFever_Pot_5_Purple})
      if (On(*r)) out += std::string(out.empty() ? "" : " ") + r->get()->name();
    return out;
  }
  static bool Playing(const char* id) { return engine::Audio::IsPlaying(id); }
};

// The cases share one stage and run in order, so a count without a voice must leave the previous
// praise standing: 8 still shows the Fantastic_Anim set by 7. Counts 5 and 9 start the fevers and
// have their own tests.
TEST_F(Fever, EachListedCountPraisesWithItsVoiceAndOthersChangeNothing) {
  struct Case {
    int combo;
    const char* voice;  // nullptr: the count presents nothing
    const char* shown;
  } cases[] = {
      {1, nullptr, ""},
      {2, nullptr, ""},
      {3, "wb2_3combo_great", "Great_Anim"},
      {4, "wb2_5combo_amazing", "Amazing_Anim"},
      {6, "wb2_7combo_perfect", "Perfect_Anim"},
      {7, "wb2_9combo_fantastic", "Fantastic_Anim"},
      {8, nullptr, "Fantastic_Anim"},
      {10, "wb2_12combo_awesome", "Awesome_Anim"},
      {11, nullptr, "Awesome_Anim"},
      {12, "wb2_15combo_terrific", "Terrific_Anim"},
      {13, nullptr, "Terrific_Anim"},
      {14, "wb2_18combo_geninus", "Genius_Anim"},
      {15, nullptr, "Genius_Anim"},
      {16, "wb2_20combo_wimbrotastic", "Wimbrotastic_Anim"},
      {17, nullptr, "Wimbrotastic_Anim"},
      {40, nullptr, "Wimbrotastic_Anim"},
      {0, nullptr, "Wimbrotastic_Anim"},
      {-3, nullptr, "Wimbrotastic_Anim"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combo);
    F().SetCombo_FeverEffect(c.combo);
    std::vector<std::string> want;
    if (c.voice) want.push_back(c.voice);
    // TakeSounds empties the record, so each case sees only its own voice.
    EXPECT_EQ(TakeSounds(), want);
    EXPECT_EQ(Praise(), c.shown);
  }
}

TEST_F(Fever, FeverAtFiveSwapsItsStartEffectAfterASecondAndLightsTheOuterPots) {
  Start();
  Add(4);
  EXPECT_TRUE(Playing("wb2_InGame_BGM"));
  Add();
  GamePlay_Fever& f = F();
  EXPECT_EQ(Praise(), "WimbroFever_Anim");
  EXPECT_TRUE(On(f.WimbroFever_StartEff));
  EXPECT_FALSE(On(f.WimbroFever_Eff));
  EXPECT_EQ(Overlays(), "WimbroFever_Pot_1_Normal WimbroFever_Pot_5_Normal");
  EXPECT_FALSE(Playing("wb2_InGame_BGM"));
  EXPECT_TRUE(Playing("wb2_BGM_Fever_1"));
  EXPECT_TRUE(Playing("wb2_Fever_Effect_Bg_1"));
  // 0.9 s is just short of the swap; the next 0.2 s brings the total to 1.1 s and crosses it.
  world_->Advance(0.9);
  EXPECT_TRUE(On(f.WimbroFever_StartEff));
  world_->Advance(0.2);
  EXPECT_FALSE(On(f.WimbroFever_StartEff));
  EXPECT_TRUE(On(f.WimbroFever_Eff));

  Add(2);  // combo 7 lights pots 2 and 4 as well
  EXPECT_EQ(Overlays(),
            "WimbroFever_Pot_1_Normal WimbroFever_Pot_2_Normal WimbroFever_Pot_4_Normal WimbroFever_Pot_5_Normal");
}

TEST_F(Fever, TargetPotsOfAnEndlessStageGlowInTheirOwnOverlay) {
  Start(GPD::GameMode_Endless, "P2,5");
  // Confirms that the goal string made pot 2 a target, without which the overlay checks below
  // would prove nothing.
  ASSERT_FALSE(Clear().Pot_2_normal);
  Add(5);
  EXPECT_EQ(Overlays(), "WimbroFever_Pot_1_Normal WimbroFever_Pot_5_Normal") << "pot 2 waits for combo 7";
  Add(2);
  EXPECT_EQ(Overlays(),
            "WimbroFever_Pot_1_Normal WimbroFever_Pot_4_Normal WimbroFever_Pot_5_Normal WimbroFever_Pot_2_Purple");
}

TEST_F(Fever, SuperFeverAtNineTakesOverTheMusicAndKeepsThePotsLit) {
  Start();
  Add(7);
  // Passes the one-second swap, so the running fever effect is on and super fever has something to
  // replace.
  world_->Advance(1.1);
  const std::string lit = Overlays();
  Add();
  // Drops the sounds of the first eight combos; the list below then holds only what the ninth
  // plays.
  TakeSounds();
  Add();  // combo 9
  GamePlay_Fever& f = F();
  EXPECT_EQ(TakeSounds(),
            (std::vector<std::string>{"wb2_10combo_superwimbrofever", "wb2_BGM_Fever_2", "wb2_Fever_Effect_Bg_2"}));
  EXPECT_FALSE(Playing("wb2_BGM_Fever_1"));
  EXPECT_FALSE(Playing("wb2_Fever_Effect_Bg_1"));
  EXPECT_TRUE(Playing("wb2_BGM_Fever_2"));
  EXPECT_FALSE(On(f.WimbroFever_Eff));
  EXPECT_TRUE(On(f.SuperWimbroFever_StartEff));
  EXPECT_EQ(Overlays(), lit);
  world_->Advance(1.1);
  EXPECT_FALSE(On(f.SuperWimbroFever_StartEff));
  EXPECT_TRUE(On(f.SuperWimbroFever_Eff));

  // A miss in super fever: the running effect, the overlays and the praise go, the in-game music returns.
  Combo().RemoveCombo();
  EXPECT_FALSE(On(f.SuperWimbroFever_Eff));
  EXPECT_EQ(Overlays(), "");
  EXPECT_EQ(Praise(), "");
  EXPECT_FALSE(Playing("wb2_BGM_Fever_2"));
  EXPECT_FALSE(Playing("wb2_Fever_Effect_Bg_2"));
  EXPECT_TRUE(Playing("wb2_InGame_BGM"));
}

TEST_F(Fever, AMissOrAResetEndsTheFeverAndBringsBackTheInGameMusic) {
  // Start builds a fresh stage on each pass, so the reset case does not inherit the state the miss
  // left behind.
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "miss");
    Start();
    Add(6);
    // The wait matters: a fever ended before its running effect shows keeps its overlays, as the
    // next test pins down.
    world_->Advance(1.1);
    GamePlay_Fever& f = F();
    ASSERT_TRUE(On(f.WimbroFever_Eff));
    if (reset) Combo().Combo_Reset();
    else Combo().RemoveCombo();
    EXPECT_FALSE(On(f.WimbroFever_Eff));
    EXPECT_EQ(Overlays(), "");
    EXPECT_EQ(Praise(), "");
    EXPECT_FALSE(Playing("wb2_BGM_Fever_1"));
    EXPECT_FALSE(Playing("wb2_Fever_Effect_Bg_1"));
    EXPECT_TRUE(Playing("wb2_InGame_BGM"));
  }
}

TEST_F(Fever, TheDelayedSwapIgnoresAMissWithinItsSecond) {
  Start();
  Add(5);
  world_->Advance(0.5);
  Combo().RemoveCombo();
  GamePlay_Fever& f = F();
  EXPECT_EQ(Overlays(), "WimbroFever_Pot_1_Normal WimbroFever_Pot_5_Normal")
      << "the running effect is not shown yet, so the reset hides no overlay";
  EXPECT_TRUE(Playing("wb2_InGame_BGM"));
  EXPECT_TRUE(On(f.WimbroFever_StartEff));
  // 0.5 s and 0.6 s make 1.1 s since the fifth combo, so the swap that was pending at the miss has
  // now run.
  world_->Advance(0.6);
  EXPECT_FALSE(On(f.WimbroFever_StartEff));
  EXPECT_TRUE(On(f.WimbroFever_Eff)) << "the running effect shows after the miss";
}

TEST_F(Fever, StageStartHidesPraiseAndRunningFever) {
  Start();
  // Six combos leave both a praise and, after the wait, a running fever for the stage start to
  // hide.
  Add(6);
  world_->Advance(1.1);
  Combo().Force_Start();
  GamePlay_Fever& f = F();
  EXPECT_EQ(Praise(), "");
  EXPECT_FALSE(On(f.WimbroFever_Eff));
  EXPECT_EQ(Overlays(), "");
}

}  // namespace
