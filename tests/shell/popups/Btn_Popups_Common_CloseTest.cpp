// The close button most popups share, in the running app: it closes its own popup, leaves for the world
// map unless the world map is shown or the popup is the connection-lost one, and closing the
// stage-clear popup in play moves the world-map state on.
#include <gtest/gtest.h>

#include <string>

#include "../ShellTestSupport.h"
#include "engine/input/UIControl.h"
#include "shell/popups/Btn_Popups_Common_Close.h"
#include "shell/popups/PopupPanel.h"

namespace {

using namespace shell_test;
using board_test::TakeSounds;
using WS = GameStartDatas::WorldMapState;

class CommonClose : public AppPlay {
 protected:
  void SetUp() override {
    AppPlay::SetUp();
    StartStage();
  }
  /// Opens `type` with the shared close button on it (added once per popup) and taps that button.
  void OpenAndClose(PT type) {
    engine::GameObject* popup = Popups().TurnOn(type);
    ASSERT_NE(popup, nullptr);
    engine::Transform* button = popup->transform().Find("Btn_Close_Common");
    if (!button) {
      engine::GameObject& close = popup_panel::AddCommonCloseButton(*popup);
      close.SetName("Btn_Close_Common");
      button = &close.transform();
    }
    TakeSounds();
    button->gameObject().GetComponent<engine::UIControl>()->onClick.Invoke();
  }
};

// Closing the stage-clear popup in play: a new clear counts as cancelled, the front-door clear stays,
// every other state becomes an old clear. Other popups, and the stage-clear popup elsewhere, leave the
// state alone.
TEST_F(CommonClose, StageClearClosedInPlayMovesTheWorldMapState) {
  struct Case {
    WS before, after;
  } cases[] = {
      {WS::STATE_NEW_STAGE_CLEAR, WS::STATE_STAGE_CLEAR_BUT_CANCELED},
      {WS::STATE_NEW_STAGE_CLEAR_FRONT_DOOR, WS::STATE_NEW_STAGE_CLEAR_FRONT_DOOR},
      {WS::IDLE, WS::STATE_OLD_STAGE_CLEAR},
      {WS::STATE_OLD_STAGE_CLEAR, WS::STATE_OLD_STAGE_CLEAR},
      {WS::STATE_STAGE_FAILED, WS::STATE_OLD_STAGE_CLEAR},
      {WS::STATE_STAGE_CLEAR_BUT_CANCELED, WS::STATE_OLD_STAGE_CLEAR},
      {WS::STATE_GATE_OPENED, WS::STATE_OLD_STAGE_CLEAR},
      {WS::STATE_GATE_OPENED_AFTER, WS::STATE_OLD_STAGE_CLEAR},
      {WS::STATE_GATE_OPENED_AFTER_AFTER, WS::STATE_OLD_STAGE_CLEAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    Scenes().currentSceneType = SceneType::GamePlay;
    GameStartDatas::currentWorldMapState = c.before;
    OpenAndClose(PT::Completed);
    EXPECT_EQ(GameStartDatas::currentWorldMapState, c.after);
    Advance(2.0 / 60);  // the switch to the world map that the close starts

    for (auto [scene, popup] : {std::pair{SceneType::GamePlay, PT::Failed}, std::pair{SceneType::Title, PT::Completed}}) {
      Scenes().currentSceneType = scene;
      GameStartDatas::currentWorldMapState = c.before;
      OpenAndClose(popup);
      EXPECT_EQ(GameStartDatas::currentWorldMapState, c.before);
      Advance(2.0 / 60);
    }
  }
}

// The close sounds, closes the button's popup and the dimmer and, in play or on the title, leaves for
// the world map a frame later; on the world map, and for the connection-lost popup, nothing is
// switched.
TEST_F(CommonClose, LeavesForTheWorldMapUnlessShownOrConnectionLost) {
  struct Case {
    SceneType scene;
    PT popup;
    bool leaves;
  } cases[] = {
      {SceneType::GamePlay, PT::Failed, true},       {SceneType::GamePlay, PT::ConnectLost, false},
      {SceneType::Title, PT::Quit, true},            {SceneType::Title, PT::ConnectLost, false},
      {SceneType::WorldMap, PT::DailyBonus, false},  {SceneType::WorldMap, PT::ConnectLost, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Wimbro2::GameStart::SceneManager::GetScenename(c.scene)) + " " +
                 std::string(PopupManager::TypeName(c.popup)));
    ShowScene(c.scene);
    OpenAndClose(c.popup);
    EXPECT_EQ(Played(TakeSounds(), "wb2_ClosePopup"), 1);
    EXPECT_FALSE(Popups().PopupOf(c.popup)->activeSelf());
    EXPECT_FALSE(Popups().imgPopupBlind.get()->activeSelf());
    EXPECT_EQ(Popups().currentPopupType, PT::None);
    EXPECT_EQ(Scenes().IsLoadingSceneActive(), c.leaves);
    Advance(2.0 / 60);
    EXPECT_EQ(Scenes().currentSceneType, c.leaves ? SceneType::WorldMap : c.scene);
  }
}

// The honey store's own close: its sound and the honey store closed by type, in every scene, without
// a scene switch.
TEST_F(CommonClose, HoneyStoreCloseOnlyClosesTheStore) {
  for (SceneType scene : {SceneType::GamePlay, SceneType::WorldMap, SceneType::Title}) {
    SCOPED_TRACE(Wimbro2::GameStart::SceneManager::GetScenename(scene));
    ShowScene(scene);
    engine::GameObject* store = Popups().TurnOn(PT::HoneyStore);
    auto& close = store->AddComponent<Btn_Popups_Common_Close>();
    TakeSounds();
    close.ClosePopupBuyHoney();
    EXPECT_EQ(Played(TakeSounds(), "wb2_ShowPopup"), 1);
    EXPECT_FALSE(store->activeSelf());
    EXPECT_EQ(Popups().currentPopupType, PT::None);
    Advance(2.0 / 60);
    EXPECT_EQ(Scenes().currentSceneType, scene);
    store->RemoveComponent(close);
  }
}

}  // namespace
