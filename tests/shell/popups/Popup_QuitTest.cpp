// The quit popup in the running app: its three forms, the back key's opening in play, the main button
// by the scene shown (leave the stage, go to the title, end the app), the retry with its 0.5 s wait
// and the ad layer's decision, and a retry dropped when the popup closes during the wait.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../ShellTestSupport.h"
#include "board/GamePlay_ShootManager.h"
#include "data/UserDataManager.h"
#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "platform/SocialAnalyticsSdk.h"
#include "framework/analytics/FBAnalytics.h"
#include "shell/popups/Popup_Quit.h"
#include "stage/GamePlay_ItemManager.h"

namespace {

using namespace shell_test;
using board_test::TakeSounds;
using GPD = GamePlayDatas;
using WS = GameStartDatas::WorldMapState;
using engine::GameObject;

class QuitPopup : public AppPlay {
 protected:
  void SetUp() override {
    AppPlay::SetUp();
    platform::SocialAnalyticsSdk::ResetForTests();
    FBAnalytics::RuntimeInit();
  }
  void TearDown() override {
    AppPlay::TearDown();
    platform::SocialAnalyticsSdk::ResetForTests();
  }
  Popup_Quit& Quit() { return PopupComponent<Popup_Quit>(PT::Quit); }
  GameObject& QuitObject() { return *Popups().PopupOf(PT::Quit); }
  /// The back key pressed and released in play, a frame each, and the frame after.
  void BackKey() {
    engine::Input::InjectKey(engine::KeyCode::Escape);
    Advance(3.0 / 60);
  }
  static std::string Text(const engine::Ref<engine::TextRenderer>& t) { return t.get()->text(); }
  static bool Shown(const engine::ObjectRef& r) { return r.get()->activeSelf(); }
  /// The level events sent to the analytics since the last call ("level_failed:900" ...).
  static std::vector<std::string> TakeLevelEvents() {
    std::vector<std::string> out;
    for (const auto& e : platform::SocialAnalyticsSdk::AppEvents())
      out.push_back(e.name + ":" + std::to_string(std::get<int>(e.parameters.at("level"))));
    platform::SocialAnalyticsSdk::ResetForTests();
    FBAnalytics::RuntimeInit();
    return out;
  }
  GamePlay_ShootManager& Shots() { return Shoot(); }
};

// The three forms: their texts with the line break of the question, the heart in play and the bear
// elsewhere, and the close button always shown. The form chosen last stays until another is chosen.
TEST_F(QuitPopup, FormsSetTheirTextsAndPictures) {
  StartStage();
  Popups().TurnOn(PT::Quit);
  struct Form {
    void (Popup_Quit::*set)();
    const char *title, *contents, *main, *second;
    bool heart;
  } forms[] = {
      {&Popup_Quit::SetQuitTextForMovingToWorldMap, "Quit Level?", "Do you want to \nquit the level?", "Quit", "Retry",
       true},
      {&Popup_Quit::SetQuitTextForMovingToTitle, "Go To Title", "Do you want to \ngo to title?", "Title", "Cancel",
       false},
      {&Popup_Quit::SetQuitTextForExit, "Exit Game", "Do you want to \nExit the game?", "Exit", "Cancel", false},
      {&Popup_Quit::SetQuitTextForMovingToWorldMap, "Quit Level?", "Do you want to \nquit the level?", "Quit", "Retry",
       true},
  };
  Popup_Quit& q = Quit();
  for (const Form& f : forms) {
    SCOPED_TRACE(f.title);
    q.closeBtn.get()->SetActive(false);
    (q.*f.set)();
    EXPECT_EQ(Text(q.titleText), f.title);
    EXPECT_EQ(Text(q.contentsText), f.contents);
    EXPECT_EQ(Text(q.btnText), f.main);
    EXPECT_EQ(Text(q.cancelBtnText), f.second);
    EXPECT_EQ(Shown(q.crackheart), f.heart);
    EXPECT_EQ(Shown(q.cryBear), !f.heart);
    EXPECT_TRUE(Shown(q.closeBtn));
  }
  // The labels are the buttons' own.
  EXPECT_EQ(q.btnText.get()->transform().parent()->gameObject().name(), "Btn_Exit");
  EXPECT_EQ(q.cancelBtnText.get()->transform().parent()->gameObject().name(), "Btn_Retry");
}

// The in-play form gives back a booster selected but not shot and clears the click guard; the other
// forms leave both alone.
TEST_F(QuitPopup, InPlayFormCancelsTheSelectedBoosterAndClearsTheGuard) {
  StartStage();
  auto& owned = Tarvello::LocalData::UserDataManager::Instance()->Data().ItemInfo;
  owned.item_1 = 2;
  GamePlay_ItemManager& items = *GamePlay_ItemManager::FindInstance();
  items.SetItemCountText();
  Popup_Quit& q = Quit();
  for (bool inPlayForm : {false, true}) {
    SCOPED_TRACE(inPlayForm);
    if (!items.isUsingRainbow) items.UseItem_Rainbow();
    ASSERT_TRUE(items.isUsingRainbow);
    q.isClicking = true;
    if (inPlayForm) q.SetQuitTextForMovingToWorldMap();
    else q.SetQuitTextForMovingToTitle();
    EXPECT_EQ(items.isUsingRainbow, !inPlayForm);
    EXPECT_EQ(owned.item_1.Value(), inPlayForm ? 2 : 1);
    EXPECT_EQ(q.isClicking, !inPlayForm);
  }
}

// The back key in plain play asks to quit the level: the quit popup opens with its sound, in its
// in-play form (over whatever form it had before).
TEST_F(QuitPopup, BackKeyInPlayOpensTheInPlayForm) {
  StartStage();
  Quit().SetQuitTextForExit();
  BackKey();
  EXPECT_EQ(Popups().currentPopupType, PT::Quit);
  EXPECT_TRUE(QuitObject().activeSelf());
  EXPECT_EQ(Text(Quit().titleText), "Quit Level?");
  EXPECT_EQ(Played(TakeSounds(), "wb2_ShowPopup"), 1);
  // Pressed again while it is open, the key closes it.
  BackKey();
  EXPECT_EQ(Popups().currentPopupType, PT::None);
  EXPECT_FALSE(QuitObject().activeSelf());
}

// Quit in play: an interstitial without the condition is asked for, the failure counts, the
// world-map state is IDLE, the stage is cleared (the queue's bubbles gone), the popup closes and the
// world map shows a frame later.
TEST_F(QuitPopup, ExitInPlayLeavesTheStageForTheWorldMap) {
  StartStage();
  AdMessages ads;
  GameStartDatas::userType = GameStartDatas::UserType::USER_TYPE_A;
  GameStartDatas::continuingFailedCount = 2;
  GPD::beforePlayLevel = 900;
  GameStartDatas::currentWorldMapState = WS::STATE_STAGE_FAILED;
  BackKey();
  ASSERT_NE(Shots().mReadyBubble.get(), nullptr);
  TakeSounds();

  Quit().OnClickExit();
  EXPECT_EQ(Played(TakeSounds(), "wb2_MainClick"), 1);
  EXPECT_EQ(ads.unconditioned, 1);
  EXPECT_TRUE(ads.conditioned.empty());
  EXPECT_EQ(GameStartDatas::continuingFailedCount, 3);
  EXPECT_EQ(GameStartDatas::currentWorldMapState, WS::IDLE);
  EXPECT_EQ(Shots().mReadyBubble.get(), nullptr);
  EXPECT_EQ(Shots().mChangeBubble.get(), nullptr);
  EXPECT_FALSE(QuitObject().activeSelf());
  EXPECT_EQ(Popups().currentPopupType, PT::None);
  EXPECT_TRUE(Scenes().IsLoadingSceneActive());
  Advance(2.0 / 60);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::WorldMap);
  EXPECT_FALSE(Scenes().IsLoadingSceneActive());
}

// The retry in play: the failed and start events go out; the failure counts, the click sounds play,
// the stage is marked as retrying and, 0.5 s later, the ad layer is asked for its decision on this
// level. Its action restarts the stage in place: the popup closes, nothing stays marked, one more
// play counts and the stage starts over with its full queue.
TEST_F(QuitPopup, RetryWaitsThenAsksTheAdLayerAndItsActionRestartsTheStage) {
  StartStage();
  AdMessages ads;
  GameStartDatas::userType = GameStartDatas::UserType::USER_TYPE_B;
  GameStartDatas::continuingFailedCount = 0;
  GPD::GamePlayCount = 4;
  const int fullQueue = Shots().ballCount;
  Shots().ballCount = 3;
  BackKey();
  TakeSounds();
  TakeLevelEvents();

  Quit().OnClickCancelRetry();
  EXPECT_EQ(TakeLevelEvents(), (std::vector<std::string>{"level_failed:900", "level_start:900"}));
  const std::vector<std::string> sounds = TakeSounds();
  EXPECT_EQ(Played(sounds, "wb2_MainClick"), 1);
  EXPECT_EQ(Played(sounds, "wb2_GamePlay_Click"), 1);
  EXPECT_EQ(GameStartDatas::continuingFailedCount, 1);
  EXPECT_TRUE(Quit().isClicking);
  EXPECT_TRUE(GPD::isRetrying);
  Advance(0.45);
  EXPECT_TRUE(ads.conditioned.empty());
  Advance(0.1);
  ASSERT_EQ(ads.conditioned.size(), 1u);
  EXPECT_EQ(ads.conditioned[0].Level(), 900);
  EXPECT_TRUE(GPD::isRetrying);  // until the action runs
  EXPECT_TRUE(QuitObject().activeSelf());
  EXPECT_EQ(GPD::GamePlayCount, 4);  // counted by the action, after the decision

  ads.conditioned[0].InterstitialAction()();
  EXPECT_FALSE(GPD::isRetrying);
  EXPECT_FALSE(Quit().isClicking);
  EXPECT_FALSE(QuitObject().activeSelf());
  EXPECT_EQ(Popups().currentPopupType, PT::None);
  EXPECT_EQ(GPD::GamePlayCount, 5);
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::MODE);  // the goal card of a new start
  Advance(3.5);
  EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
  EXPECT_EQ(Shots().ballCount, fullQueue);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::GamePlay);
}

// A second press while the retry runs sends the analytics again but counts no second failure and asks
// the ad layer only once; the main button is ignored meanwhile.
TEST_F(QuitPopup, PressesDuringARetryOnlySendTheAnalytics) {
  StartStage();
  AdMessages ads;
  GameStartDatas::userType = GameStartDatas::UserType::USER_TYPE_B;
  BackKey();
  Quit().OnClickRetry();
  TakeLevelEvents();
  TakeSounds();
  Quit().OnClickRetry();
  Quit().OnClickExit();
  EXPECT_EQ(TakeLevelEvents(), (std::vector<std::string>{"level_failed:900", "level_start:900"}));
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(GameStartDatas::continuingFailedCount, 1);
  EXPECT_EQ(ads.unconditioned, 0);
  Advance(1.0);
  EXPECT_EQ(ads.conditioned.size(), 1u);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::GamePlay);
}

// Closed during the retry's wait (the back key closes every open popup; so does the close button),
// the retry is dropped: no decision is asked for, the stage plays on as it was, and neither the
// retrying mark nor the click guard stays set, so a later retry goes through.
TEST_F(QuitPopup, ClosedDuringTheWaitTheRetryIsDropped) {
  StartStage();
  AdMessages ads;
  for (bool byCloseButton : {false, true}) {
    SCOPED_TRACE(byCloseButton ? "close button" : "back key");
    BackKey();
    Shots().ballCount = 7;
    Quit().OnClickRetry();
    Advance(0.2);
    if (byCloseButton) Quit().OnClickCancel();
    else BackKey();
    EXPECT_FALSE(QuitObject().activeSelf());
    EXPECT_FALSE(GPD::isRetrying);
    EXPECT_FALSE(Quit().isClicking);
    Advance(1.0);
    EXPECT_TRUE(ads.conditioned.empty());
    EXPECT_EQ(Shots().ballCount, 7);
    EXPECT_EQ(GPD::CURRENT_STATE, GPD::STATE_READY);
    EXPECT_NE(Shots().mReadyBubble.get(), nullptr);
  }
  BackKey();
  Quit().OnClickRetry();
  Advance(0.6);
  ASSERT_EQ(ads.conditioned.size(), 1u);
  ads.conditioned[0].InterstitialAction()();
  EXPECT_EQ(GPD::currentIngamePopupState, INGAME_POPUP_STATE::MODE);
}

// The second button by the scene shown: the close on the world map and the title, a retry in play,
// nothing elsewhere.
TEST_F(QuitPopup, SecondButtonFollowsTheSceneShown) {
  StartStage();
  struct Case {
    SceneType scene;
    bool closes, retries;
  } cases[] = {{SceneType::WorldMap, true, false},
               {SceneType::Title, true, false},
               {SceneType::GamePlay, false, true},
               {SceneType::Loading, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Wimbro2::GameStart::SceneManager::GetScenename(c.scene));
    Popups().TurnOn(PT::Quit);
    Scenes().currentSceneType = c.scene;
    Quit().OnClickCancelRetry();
    EXPECT_EQ(QuitObject().activeSelf(), !c.closes);
    EXPECT_EQ(GPD::isRetrying, c.retries);
    Scenes().currentSceneType = SceneType::GamePlay;
    Popups().TurnOffAll();  // drops a retry that started
    EXPECT_FALSE(GPD::isRetrying);
  }
}

// On the world map the main button brings the loading screen up at once and shows the title a frame
// later, every popup closed.
TEST_F(QuitPopup, ExitOnTheWorldMapGoesToTheTitle) {
  StartStage();
  ShowScene(SceneType::WorldMap);
  Popups().TurnOn(PT::Quit);
  Quit().SetQuitTextForMovingToTitle();
  Quit().OnClickExit();
  EXPECT_TRUE(Scenes().IsLoadingSceneActive());
  EXPECT_FALSE(QuitObject().activeSelf());
  Advance(2.0 / 60);
  EXPECT_EQ(Scenes().currentSceneType, SceneType::Title);
  EXPECT_FALSE(Scenes().IsLoadingSceneActive());
  EXPECT_FALSE(world_->quitRequested());
}

// On the title the main button saves the start-up data (the user record, once start-up has
// completed) and ends the app with exit code 0.
TEST_F(QuitPopup, ExitOnTheTitleSavesOnceStartedAndEndsTheApp) {
  StartStage();
  for (bool started : {false, true}) {
    SCOPED_TRACE(started);
    engine::Prefs::DeleteKey(Tarvello::LocalData::UserDataManager::kPrefKey);
    engine::Prefs::Save();
    GameStartDatas::isStartingCompleted = started;
    Scenes().currentSceneType = SceneType::Title;
    Popups().TurnOn(PT::Quit);
    // The first pass ends the app already: the second checks only what is saved.
    Quit().SetQuitTextForExit();
    Quit().OnClickExit();
    EXPECT_TRUE(world_->quitRequested());
    EXPECT_EQ(world_->quitExitCode(), 0);
    std::ifstream in(dir_ / "prefs.json");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const bool saved = doc.is_object() && doc["values"].contains(Tarvello::LocalData::UserDataManager::kPrefKey);
    EXPECT_EQ(saved, started);
  }
}

}  // namespace
