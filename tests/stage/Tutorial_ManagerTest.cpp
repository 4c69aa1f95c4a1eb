#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardTestSupport.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "data/Preference_Manager.h"
#include "data/UserDataManager.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/Tutorial_Manager.h"

using namespace board_test;
using GPD = GamePlayDatas;
using Names = std::vector<std::string>;
using engine::GameObject;
using engine::Vec3;

namespace {

// Three rows of every colour and no bee: a goal that is never met, so no stage ends under a test.
constexpr const char* kMap = "N1,N2,N3,N4,N1,N2,N3,N4/N2,N3,N4,N1,N2,N3,N4/N3,N4,N1,N2,N3,N4,N1,N2";
// Every level with a seen flag.
constexpr int kFlagLevels[] = {1,   2,   3,   4,   5,   6,   7,   8,   10,  11,  12,  16,  21,  22,  26,
                               31,  41,  51,  61,  71,  81,  91,  101, 111, 131, 151, 171, 191, 211, 231,
                               251, 271, 291, 292, 296, 311, 331, 351, 371, 391, 411, 431, 451};
// The five booster buttons of the play screen: at world z -320 under a holder at z -300.
constexpr const char* kButtons[] = {"Item_Rainbow", "Item_LongGuide", "Item_Hammer", "Item_Swatter", "Item_Fireball"};

class Tutorials : public PlayFixture {
 protected:
  /// Starts `level` with the seen flags as they are now and runs the game clock until the goal card
  /// has closed and the tutorial's first panel has popped in.
  void Start(int level, int mode = GPD::GameMode_Collect, bool portrait = true) {
    Stage s;
    s.map = kMap;
    s.controller = mode;
    s.pot = mode == GPD::GameMode_HoneyChip ? "0,1" : "5";
    WriteStage(level, s);
    ASSERT_TRUE(GamePlayScene::StartLevel(level));
    PlaceHud(portrait);
    Run(3.7);
    ASSERT_NE(Tutorial(), nullptr);
  }
  /// The play screen's portrait HUD shown or hidden.
  void PlaceHud(bool portrait) {
    GameObject* root = engine::Scenes::GetRoot("GamePlay");
    ASSERT_NE(root, nullptr);
    GamePlay_Main& main = *root->GetComponent<GamePlay_Main>();
    ASSERT_NE(main.Portrait_UI.get(), nullptr);
    main.Portrait_UI->SetActive(portrait);
  }
  void Run(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  /// A tap on the named control through the play camera, as the player's finger gives it.
  void Tap(const std::string& name) {
    GameObject* o = world_->Find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    engine::Camera* cam = world_->Find("MainCamera2d")->GetComponent<engine::Camera>();
    Vec3 s = cam->WorldToScreenPoint(o->transform().position());
    engine::Input::InjectTap({s.x, s.y});
    Run(2.5 / 60);
  }

  GamePlay_Main& Main() { return *engine::Scenes::GetRoot("GamePlay")->GetComponent<GamePlay_Main>(); }
  Tutorial_Manager* Tutorial() { return Main().tutorial_Manager.get(); }
  GamePlay_EffectManager& Effects() {
    return *world_->Find("GamePlay_EffectManager")->GetComponent<GamePlay_EffectManager>();
  }
  GamePlay_ItemManager& Items() { return *world_->Find("GamePlay_ItemManager")->GetComponent<GamePlay_ItemManager>(); }
  GamePlay_DestroyBubble& Destroy() {
    return *world_->Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  Names Panels() { return Tutorial()->ActivePanelNames(); }
  bool Dimmed() { return Tutorial()->Black_BG.get() && Tutorial()->Black_BG->activeInHierarchy(); }
  bool DimmerTakesTouches() { return Tutorial()->Black_BG->GetComponent<engine::UIControl>()->enabled(); }
  /// The booster button of tutorial item 1 (rainbow) .. 5 (fireball), shown or not.
  GameObject& Button(int item) {
    engine::ObjectRef* ports[] = {&Effects().Item_Ranbow_BT_Port, &Effects().Item_LongGuide_BT_Port,
                                  &Effects().Item_Hammer_BT_Port, &Effects().Item_Swatter_BT_Port,
                                  &Effects().Item_FireBall_BT_Port};
    GameObject* b = ports[item - 1]->get();
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(b ? b->name() : std::string(), kButtons[item - 1]);
    return *b;
  }
  static void ClearFlags() {
    for (int level : kFlagLevels) Preference_Manager::SetTutorialView(level, 0);
  }
  static void Seen(const std::vector<int>& levels) {
    for (int level : levels) Preference_Manager::SetTutorialView(level, 1);
  }
  /// Booster `item` (1 Rainbow ... 5 Fireball) in the live record and in the saved one.
  static int Count(int item) {
    auto& info = Tarvello::LocalData::UserDataManager::Instance()->Data().ItemInfo;
    const engine::Observable<int32_t>* counts[] = {&info.item_1, &info.item_2, &info.item_3, &info.item_4, &info.item_5};
    return counts[item - 1]->Value();
  }
  static int SavedCount(int item) {
    const std::string text = engine::Prefs::GetString(Tarvello::LocalData::UserDataManager::kPrefKey);
    if (text.empty()) return -1;
    return nlohmann::json::parse(text)["ItemInfo"]["item_" + std::to_string(item)].get<int>();
  }
  /// Whether `hand` shows where it points at `target`: at its x and y, 10 in front.
  static bool PointsAt(const engine::ObjectRef& hand, const GameObject& target) {
    GameObject* h = hand.get();
    if (!h || !h->activeInHierarchy()) return false;
    Vec3 a = h->transform().position(), b = target.transform().position();
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - (b.z - 10)) < 1e-3f;
  }
  static bool SoundCount(const std::vector<std::string>& sounds, const char* id, long n) {
    return std::count(sounds.begin(), sounds.end(), id) == n;
  }
};

// ---- which tutorial a stage start opens ----

// At most one tutorial per stage start: by level along the chain, the honey-chip mode first, never one
// already seen. Each case starts again in the same world, so a panel left up by the case before must not
// show through either.
TEST_F(Tutorials, AStageStartOpensTheLevelsUnseenTutorialAndMarksItSeen) {
  const int C = GPD::GameMode_Collect, H = GPD::GameMode_HoneyChip;
  struct Case {
    int level, mode;
    std::vector<int> seenBefore;
    Names panels;
    std::vector<int> seenAfter, unseenAfter;
  } cases[] = {
      {1, C, {}, {"tutorial_1"}, {1}, {}},
      {1, C, {1}, {}, {1}, {}},
      {7, C, {}, {}, {}, {7}},
      {101, C, {}, {}, {}, {101}},
      {3, C, {}, {"tutorial_3"}, {3}, {}},
      {5, C, {}, {"tutorial_5", "tutorial_5_step1"}, {}, {5}},  // the cannon marks it at the first touch
      {6, C, {}, {"tutorial_6", "tutorial_6_step1"}, {6}, {}},
      {8, C, {}, {"tutorial_8_pre"}, {8}, {}},
      {12, C, {}, {"tutorial_12"}, {12}, {}},
      {22, C, {}, {"tutorial_22", "tutorial_22_step1"}, {22}, {}},
      {26, C, {}, {"tutorial_26", "tutorial_26_step1"}, {26}, {}},
      {61, C, {}, {"tutorial_61", "tutorial_61_step1"}, {61}, {}},
      {411, C, {}, {"tutorial_411_1"}, {}, {411}},  // marked when its second panel opens
      {451, C, {}, {"tutorial_451"}, {451}, {}},
      {27, H, {}, {"tutorial_292"}, {292}, {296}},
      {3, H, {}, {"tutorial_292"}, {292}, {3}},  // the level's own tutorial waits for a later start
      {27, H, {292}, {}, {}, {296}},
      {1, H, {292}, {"tutorial_1"}, {1}, {296}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " mode " + std::to_string(c.mode));
    ClearFlags();
    Seen(c.seenBefore);
    Start(c.level, c.mode);
    EXPECT_EQ(Panels(), c.panels);
    EXPECT_EQ(Tutorial()->isTutorialViewing, !c.panels.empty());
    EXPECT_EQ(Dimmed(), !c.panels.empty());
    for (int l : c.seenAfter) EXPECT_TRUE(Preference_Manager::GetTutorialView(l)) << l;
    for (int l : c.unseenAfter) EXPECT_FALSE(Preference_Manager::GetTutorialView(l)) << l;
  }
}

// ---- the OK ----

// A second OK within 0.55 s of the first does nothing: the Honey Dipper is granted once and the click
// sounds once; the guard is free again after it.
TEST_F(Tutorials, ASecondOkWithinTheGuardDoesNothing) {
  Start(22);
  const int before = Count(3);
  TakeSounds();
  Tap("Btn_OK_tutorial_22_step1");
  Tutorial()->Click_OK_BT();
  Tutorial()->Click_OK_BT();
  EXPECT_EQ(Count(3), before + 1);
  EXPECT_TRUE(SoundCount(TakeSounds(), "wb2_MainClick", 1));
  Run(0.6);
  EXPECT_EQ(Panels(), (Names{"tutorial_22", "tutorial_22_step2"}));
  Tutorial()->Click_OK_BT();
  EXPECT_EQ(Count(3), before + 2);
  EXPECT_TRUE(SoundCount(TakeSounds(), "wb2_MainClick", 1));
}

// While the friends panel shows, the OK only sounds and takes the guard.
TEST_F(Tutorials, TheFriendsPanelHoldsTheOkBack) {
  Start(1);
  Tutorial()->tutorial_WimbroFriends->SetActive(true);
  TakeSounds();
  Tap("Btn_OK_tutorial_1");
  EXPECT_TRUE(SoundCount(TakeSounds(), "wb2_MainClick", 1));
  EXPECT_TRUE(Tutorial()->isClick);
  Run(0.6);
  EXPECT_FALSE(Tutorial()->isClick);
  EXPECT_TRUE(Tutorial()->isTutorialViewing);
  EXPECT_TRUE(Tutorial()->tutorial_1->activeSelf());
}

// A plain close drops the viewing flag and the dimmer at once; the panel shrinks away and is switched
// off 0.55 s later.
TEST_F(Tutorials, APlainCloseEndsTheTutorialAtOnceAndThePanelAfterItsPopOut) {
  Start(1);
  Tap("Btn_OK_tutorial_1");
  EXPECT_FALSE(Tutorial()->isTutorialViewing);
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(Panels(), Names{"tutorial_1"});
  Run(0.6);
  EXPECT_EQ(Panels(), Names{});
  EXPECT_EQ(Tutorial()->tutorial_1->transform().localScale(), (Vec3{0, 0, 0}));
}

// Two-page tutorials keep the dimmer and the viewing flag between their pages; the second page's
// control ends them.
TEST_F(Tutorials, TwoPageTutorialsTurnTheirPageAndCloseFromTheLastOne) {
  struct Case {
    int level;
    const char* first;
    Names second;
    const char* close;
    int seenAtSecond;  // a flag set only when the second page opens, or 0
  } cases[] = {
      {5, "Btn_OK_tutorial_5_step1", {"tutorial_5", "tutorial_5_step2"}, "Btn_Close_tutorial_5_step2", 0},
      {61, "Btn_OK_tutorial_61_step1", {"tutorial_61", "tutorial_61_step2"}, "Btn_Close_tutorial_61_step2", 0},
      {411, "Btn_OK_tutorial_411_1", {"tutorial_411_2"}, "Btn_Close_tutorial_411_2", 411},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ClearFlags();
    Start(c.level);
    Tap(c.first);
    Run(1.1);  // the first page's pop-out and the second page's pop-in
    EXPECT_EQ(Panels(), c.second);
    EXPECT_TRUE(Tutorial()->isTutorialViewing);
    EXPECT_TRUE(Dimmed());
    if (c.seenAtSecond) {
      EXPECT_TRUE(Preference_Manager::GetTutorialView(c.seenAtSecond));
    }
    Tap(c.close);
    EXPECT_FALSE(Tutorial()->isTutorialViewing);
    EXPECT_FALSE(Dimmed());
    Run(0.6);
    EXPECT_EQ(Panels(), Names{});
  }
}

// ---- boosters ----

// The booster tutorials grant one piece, at opening (Rainbow, Long Guide) or at the OK (Honey Dipper,
// Fireball), save the record, hand the booster manager their link and raise the button.
TEST_F(Tutorials, BoosterTutorialsGrantOnePieceAtOpeningOrAtTheOkAndSaveIt) {
  struct Case {
    int level, item;
    bool atOpening;
    const char* ok;
  } cases[] = {
      {6, 1, true, nullptr},
      {12, 2, true, nullptr},
      {22, 3, false, "Btn_OK_tutorial_22_step1"},
      {26, 5, false, "Btn_OK_tutorial_26_step1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ClearFlags();
    const int before = Count(c.item);
    Start(c.level);
    EXPECT_EQ(Count(c.item), before + (c.atOpening ? 1 : 0));
    if (c.atOpening) {
      EXPECT_EQ(SavedCount(c.item), before + 1);
    }
    if (c.ok) {
      Items().tutorial_Manager.reset();  // an earlier case's link
      Tap(c.ok);
      EXPECT_EQ(Count(c.item), before + 1);
      EXPECT_EQ(SavedCount(c.item), before + 1);
    }
    EXPECT_EQ(Items().tutorial_Manager.get(), Tutorial());
    EXPECT_FLOAT_EQ(Button(c.item).transform().position().z, -450);
    Run(0.8);
    const engine::ObjectRef hands[] = {Tutorial()->Tutorial_Touch_6, Tutorial()->Tutorial_Touch_12,
                                       Tutorial()->Tutorial_Touch_22_1st, {}, Tutorial()->Tutorial_Touch_26};
    EXPECT_TRUE(PointsAt(hands[c.item - 1], Button(c.item)));
  }
}

// The hands point at raised buttons only while the portrait HUD shows.
TEST_F(Tutorials, NoHandShowsWithoutThePortraitHud) {
  for (bool portrait : {true, false}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    ClearFlags();
    Start(6, GPD::GameMode_Collect, portrait);
    EXPECT_EQ(PointsAt(Tutorial()->Tutorial_Touch_6, Button(1)), portrait);
    Tutorial()->SetTutorialTouchPoint(6);  // an orientation change while the tutorial shows
    Run(0.2);
    EXPECT_EQ(PointsAt(Tutorial()->Tutorial_Touch_6, Button(1)), portrait);
  }
}

// ---- the taught actions ----

// Level 3: the swap control is raised in front of the dimmer with a hand on it; swapping the bubbles
// closes the tutorial and puts the control back.
TEST_F(Tutorials, SwappingTheBubblesClosesTheSwapTutorial) {
  Start(3);
  GameObject& swap = *world_->Find("Translate_Bubble");
  EXPECT_FLOAT_EQ(swap.transform().position().z, -450);
  EXPECT_TRUE(PointsAt(Tutorial()->Tutorial_Touch_3, swap));
  ASSERT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  Bubble* ready = Shoot().mReadyBubble.get();
  Bubble* next = Shoot().mChangeBubble.get();
  Tap("Translate_Bubble");
  EXPECT_FALSE(Tutorial()->isTutorialViewing);
  EXPECT_FALSE(Dimmed());
  EXPECT_FLOAT_EQ(swap.transform().position().z, -110);
  EXPECT_FALSE(Tutorial()->Tutorial_Touch_3->activeSelf());
  EXPECT_FALSE(Shoot().tutorial_Manager.get());
  Run(0.6);
  EXPECT_EQ(Shoot().mReadyBubble.get(), next);
  EXPECT_EQ(Shoot().mChangeBubble.get(), ready);
  EXPECT_EQ(Panels(), Names{});
}

// Level 6: arming the rainbow ball turns the page and lets touches through the dimmer; its aura stands
// in front of the dimmer; shooting it ends the tutorial.
TEST_F(Tutorials, ArmingAndShootingTheRainbowBallWalksThroughTheRainbowTutorial) {
  Start(6);
  Run(0.2);
  ASSERT_TRUE(PointsAt(Tutorial()->Tutorial_Touch_6, Button(1)));
  Shoot().MakeRainbowBall();
  Bubble& ball = *Shoot().mReadyBubble.get();
  GameObject* aura = Effects().RainbowBubble_Spin_Effect.get();
  ASSERT_NE(aura, nullptr);
  EXPECT_FLOAT_EQ(aura->transform().position().z, ball.transform().position().z - 320);
  Effects().RainBowBubble_Effect_Spawn();
  EXPECT_TRUE(Dimmed());
  EXPECT_FALSE(DimmerTakesTouches());
  EXPECT_TRUE(Tutorial()->isTutorialViewing);
  EXPECT_FLOAT_EQ(Button(1).transform().position().z, -320);
  EXPECT_FALSE(Tutorial()->Tutorial_Touch_6->activeSelf());
  EXPECT_FALSE(Items().tutorial_Manager.get());
  EXPECT_EQ(Shoot().tutorial_Manager.get(), Tutorial());
  Run(0.6);
  EXPECT_EQ(Panels(), (Names{"tutorial_6", "tutorial_6_step2"}));

  Shoot().Shoot_Bubble();
  EXPECT_EQ(Panels(), Names{});
  EXPECT_FALSE(Tutorial()->isTutorialViewing);
  EXPECT_FALSE(Dimmed());
  EXPECT_TRUE(DimmerTakesTouches());
  EXPECT_FALSE(Shoot().tutorial_Manager.get());
}

// Level 8: the first fly holds play for 2 s and opens the swatter panel; a double tap on its OK grants
// one swatter; the end of the sweep closes the tutorial and play goes on.
TEST_F(Tutorials, TheFirstFlyOpensTheSwatterTutorialWhichTheSweepCloses) {
  Start(8);
  Tap("Btn_OK_tutorial_8_pre");
  Run(0.6);
  ASSERT_EQ(Panels(), Names{});
  ASSERT_TRUE(Destroy().isFirstFlyTutorial);

  Destroy().CheckObstacleBubble(Define_GamePlay::ObstacleType::O1, *At(0, 2));
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_TUTORIAL);
  EXPECT_TRUE(Items().isUsingSwatter);
  Run(1.9);
  EXPECT_EQ(Panels(), Names{});
  Run(0.2);
  EXPECT_FALSE(Items().isUsingSwatter);
  EXPECT_EQ(Panels(), (Names{"tutorial_8", "tutorial_8_step1"}));
  EXPECT_TRUE(Tutorial()->isTutorialViewing);
  EXPECT_FALSE(Destroy().isFirstFlyTutorial);
  EXPECT_FALSE(Destroy().tutorial_Manager.get());

  Run(0.5);
  const int before = Count(4);
  Tap("Btn_OK_tutorial_8_step1");
  Tap("Btn_OK_tutorial_8_step1");
  EXPECT_EQ(Count(4), before + 1);
  EXPECT_EQ(SavedCount(4), before + 1);
  EXPECT_FLOAT_EQ(Button(4).transform().position().z, -450);
  Run(0.7);
  EXPECT_EQ(Panels(), (Names{"tutorial_8", "tutorial_8_step2"}));
  EXPECT_TRUE(PointsAt(Tutorial()->Tutorial_Touch_8, Button(4)));

  Effects().Swatter_Effect_Spawn();
  Run(2.1);
  EXPECT_EQ(Panels(), Names{});
  EXPECT_FALSE(Tutorial()->isTutorialViewing);
  EXPECT_FALSE(Dimmed());
  EXPECT_FLOAT_EQ(Button(4).transform().position().z, -320);
  EXPECT_FALSE(Tutorial()->Tutorial_Touch_8->activeSelf());
  EXPECT_FALSE(Items().tutorial_Manager.get());
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
}

// ---- honey chips ----

// On a honey-chip stage the second honey-chip panel follows the first panel that closes there: the
// first honey-chip panel itself, or any tutorial's once the first was seen.
TEST_F(Tutorials, TheSecondHoneyChipPanelFollowsTheFirstCloseOnAHoneyChipStage) {
  struct Case {
    int level;
    std::vector<int> seen;
    const char* ok;
    bool dimmedBetween;
  } cases[] = {
      {27, {}, "Btn_OK_tutorial_292", true},
      {1, {292}, "Btn_OK_tutorial_1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ClearFlags();
    Seen(c.seen);
    Start(c.level, GPD::GameMode_HoneyChip);
    Tap(c.ok);
    EXPECT_FALSE(Tutorial()->isTutorialViewing);
    EXPECT_EQ(Dimmed(), c.dimmedBetween);
    EXPECT_FALSE(Preference_Manager::GetTutorialView(296));
    Run(0.6);
    EXPECT_EQ(Panels(), Names{"tutorial_296"});
    EXPECT_TRUE(Tutorial()->isTutorialViewing);
    EXPECT_TRUE(Dimmed());
    EXPECT_TRUE(Preference_Manager::GetTutorialView(296));
    Run(0.5);
    Tap("Btn_OK_tutorial_296");
    EXPECT_FALSE(Tutorial()->isTutorialViewing);
    EXPECT_FALSE(Dimmed());
    Run(0.6);
    EXPECT_EQ(Panels(), Names{});
  }
}

// ---- what a stage leaves behind ----

// An OK given while the panel still pops in: the pop-in's own completion must not raise the swap
// control or show the hand after the tutorial has closed.
TEST_F(Tutorials, AnOkDuringThePopInLeavesNoHandOrRaisedControl) {
  Stage s;
  s.map = kMap;
  s.pot = "5";
  WriteStage(3, s);
  ASSERT_TRUE(GamePlayScene::StartLevel(3));
  PlaceHud(true);
  Run(3.25);  // the panel is popping in
  ASSERT_TRUE(Tutorial() && Tutorial()->isTutorialViewing);
  Tap("Btn_OK_tutorial_3");
  Run(1.0);
  EXPECT_FLOAT_EQ(world_->Find("Translate_Bubble")->transform().position().z, -110);
  EXPECT_FALSE(Tutorial()->Tutorial_Touch_3->activeSelf());
  EXPECT_EQ(Panels(), Names{});
}

// A stage left while a page that lets touches through was up (the player could reach the options and
// restart): the next stage starts with no panel, no dimmer and a dimmer that takes touches again.
TEST_F(Tutorials, AStageLeftMidTutorialLeavesNothingForTheNext) {
  Start(6);
  Shoot().MakeRainbowBall();
  Effects().RainBowBubble_Effect_Spawn();
  ASSERT_TRUE(Tutorial()->isTutorialViewing);
  ASSERT_FALSE(DimmerTakesTouches());
  Start(9);
  EXPECT_EQ(Panels(), Names{});
  EXPECT_FALSE(Tutorial()->isTutorialViewing);
  EXPECT_FALSE(Dimmed());
  EXPECT_TRUE(DimmerTakesTouches());
}

}  // namespace
