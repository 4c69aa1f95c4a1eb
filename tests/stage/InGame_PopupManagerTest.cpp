#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/render/TextRenderer.h"
#include "stage/InGame_PopupManager.h"
#include "stage/StageHudSteps.h"

using namespace board_test;
using GPD = GamePlayDatas;

namespace {

class GoalCard : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    StageHudSteps::Add();
  }
  /// Starts level 900 in `mode` with the goal string `pot` and opens its card, as the stage start does.
  void Start(int mode, const std::string& pot, const std::string& map = "N1") {
    Stage s;
    s.map = map;
    s.controller = mode;
    s.pot = pot;
    Build(s);
    Card().Force_Start();
  }
  InGame_PopupManager& Card() { return *world_->Find("Popup_GameMode")->GetComponent<InGame_PopupManager>(); }
  engine::GameObject& Part(const std::string& path) {
    engine::Transform* t = world_->Find("Popup_GameMode")->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  bool Shown(const std::string& path) { return Part(path).activeInHierarchy(); }
  std::string TextOf(const std::string& path) { return Part(path).GetComponent<engine::TextRenderer>()->text(); }
  /// The mode cards now shown.
  std::string ShownCards() {
    std::string out;
    for (const char* n : {"Popup_PlugMode", "Popup_CollectMode", "Popup_EndlessMode", "Popup_BossMode", "Popup_HoneyChipMode"})
      if (Shown(std::string("Popup_BG/") + n)) out += (out.empty() ? "" : " ") + std::string(n);
    return out;
  }
  /// Runs frames until `t` seconds after the card opened.
  void RunTo(double t) {
    while (elapsed_ + 1e-9 < t) {
      world_->Step(1.0 / 60);
      elapsed_ += 1.0 / 60;
    }
  }
  double elapsed_ = 0;
};

// The card's timeline on the game clock: the background pops over 0.5 s, the card shows its sentence
// from 0.5 s to 2.5 s, the background shrinks away, and at about 3.05 s the music starts and the
// popup state becomes NONE.
TEST_F(GoalCard, OpensShowsForTwoSecondsClosesAndLetsPlayBegin) {
  Start(GPD::GameMode_Collect, "12,12");
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::MODE);
  auto sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "wb2_GameModePopup"), sounds.end());
  EXPECT_TRUE(Shown("Black_BG"));
  EXPECT_TRUE(Shown("Popup_BG"));
  EXPECT_EQ(ShownCards(), "");

  RunTo(0.45);
  EXPECT_EQ(ShownCards(), "");
  RunTo(0.55);
  EXPECT_EQ(ShownCards(), "Popup_CollectMode");
  EXPECT_EQ(TextOf("Popup_BG/CollectMode_Text"), "Knockdown 12 Bees");
  EXPECT_TRUE(Shown("Popup_BG/CollectMode_Text"));
  EXPECT_FALSE(Shown("Popup_BG/PlugMode_Text") || Shown("Popup_BG/BossMode_Text"));
  EXPECT_EQ(Part("Popup_BG").transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1}));

  RunTo(2.45);
  EXPECT_EQ(ShownCards(), "Popup_CollectMode");
  RunTo(2.55);
  EXPECT_EQ(ShownCards(), "");
  EXPECT_FALSE(Shown("Popup_BG/CollectMode_Text"));
  EXPECT_TRUE(Shown("Popup_BG"));
  EXPECT_TRUE(Shown("Black_BG"));
  EXPECT_FALSE(engine::Audio::IsPlaying("wb2_InGame_BGM"));

  RunTo(3.0);
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::MODE);
  RunTo(3.1);
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
  EXPECT_FALSE(Shown("Popup_BG"));
  EXPECT_FALSE(Shown("Black_BG"));
  EXPECT_TRUE(engine::Audio::IsPlaying("wb2_InGame_BGM"));
  EXPECT_EQ(Part("Popup_BG").transform().localScale(), (engine::Vec3{0, 0, 0}));
}

// Each mode's card and sentence; Endless writes to the Collect text and HoneyChip to the Boss text,
// and each text shows with the card it serves.
TEST_F(GoalCard, EachModeShowsItsCardAndSentence) {
  struct Case {
    int mode;
    const char* pot;
    const char* map;
    const char* card;
    const char* text;
    const char* sentence;
  } cases[] = {
      {GPD::GameMode_Collect, "12,12", "N1", "Popup_CollectMode", "CollectMode_Text", "Knockdown 12 Bees"},
      {GPD::GameMode_Collect, "7", "N1", "Popup_CollectMode", "CollectMode_Text", "Knockdown 7 Bees"},
      {GPD::GameMode_Plug, "P1:P2:P3,3", "N1", "Popup_PlugMode", "PlugMode_Text", "Collect 3 Beehives"},
      {GPD::GameMode_Plug, "P1:P2,105", "N1", "Popup_PlugMode", "PlugMode_Text", "Collect 105 Beehives"},
      {GPD::GameMode_Endless, "H3,20", "N1", "Popup_EndlessMode", "CollectMode_Text", "Drop Bubbles into the pot"},
      {GPD::GameMode_Boss, "0,2", "N1", "Popup_BossMode", "BossMode_Text", "Drop the honeycombs"},
      {GPD::GameMode_HoneyChip, "0,1", "N1", "Popup_HoneyChipMode", "BossMode_Text", "Hit the honeychips"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    elapsed_ = 0;
    Start(c.mode, c.pot, c.map);
    RunTo(1.0);
    EXPECT_EQ(ShownCards(), c.card);
    EXPECT_EQ(TextOf(std::string("Popup_BG/") + c.text), c.sentence);
    for (const char* t : {"PlugMode_Text", "CollectMode_Text", "BossMode_Text"})
      EXPECT_EQ(Shown(std::string("Popup_BG/") + t), std::string(t) == c.text) << t;
    RunTo(3.2);
    EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
  }
}

// While the card shows, the backdrop takes every touch, so nothing behind it can be aimed at or
// pressed; once the card has gone the screen is free again.
TEST_F(GoalCard, TheBackdropTakesTouchesUntilTheCardHasGone) {
  Start(GPD::GameMode_Collect, "5,5");
  engine::GameObject& dim = Part("Black_BG");
  const engine::Vec2 points[] = {{320, 480}, {5, 5}, {635, 955}, {230, 180}};
  RunTo(1.0);
  for (engine::Vec2 p : points) {
    engine::UIControl* hit = engine::UIInput::HitTest(p);
    EXPECT_TRUE(hit && &hit->gameObject() == &dim) << p.x << "," << p.y;
  }
  RunTo(3.2);
  for (engine::Vec2 p : points) {
    engine::UIControl* hit = engine::UIInput::HitTest(p);
    EXPECT_TRUE(!hit || &hit->gameObject() != &dim) << p.x << "," << p.y;
  }
}

// A game mode outside 1 to 5 has no card: nothing opens, the fault is logged and the popup state is
// left as the stage start set it.
TEST_F(GoalCard, AModeWithoutACardOpensNothing) {
  for (int mode : {0, 6, -1}) {
    engine::LogCapture log;
    elapsed_ = 0;
    Start(mode, "5,5");
    EXPECT_TRUE(log.Contains("has no goal card")) << mode;
    RunTo(3.5);
    EXPECT_FALSE(Shown("Black_BG"));
    EXPECT_FALSE(Shown("Popup_BG"));
    EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::MODE);
  }
}

// A stage started again while its card shows opens the card anew: the old one does not close it early.
TEST_F(GoalCard, AStageStartedAgainOpensTheCardAnew) {
  Start(GPD::GameMode_Plug, "P1:P2,3");
  RunTo(1.5);
  Stage s;
  s.map = "N1";
  s.controller = GPD::GameMode_Collect;
  s.pot = "9,9";
  Build(s);
  Card().Force_Start();
  EXPECT_EQ(ShownCards(), "");
  RunTo(2.1);
  EXPECT_EQ(ShownCards(), "Popup_CollectMode");
  EXPECT_EQ(TextOf("Popup_BG/CollectMode_Text"), "Knockdown 9 Bees");
  RunTo(3.2);  // the first card would have closed here
  EXPECT_EQ(ShownCards(), "Popup_CollectMode");
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::MODE);
  RunTo(4.65);
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
  EXPECT_FALSE(Shown("Black_BG"));
}

}  // namespace
