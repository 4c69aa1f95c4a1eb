#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/popups/PopupManager.h"

namespace engine {
class TextRenderer;
}
class GamePlay_GameClearManager;
class GamePlay_Main;

/// The stage-failed popup ("Popup_Failed"): restates the stage's goal and offers a retry (through the
/// interstitial decision) or the way back to the world map; after repeated failures above level 5 it
/// leads to a stuck popup instead.
class PopupFailed : public engine::Component {
 public:
  engine::Ref<engine::TextRenderer> popup_Title_txt;
  engine::Ref<engine::TextRenderer> popup_Mission_txt_collect, popup_Mission_txt_plug, popup_Mission_txt_endless,
      popup_Mission_txt_boss, popup_Mission_txt_honeychip;
  engine::ObjectRef popup_Mission_icon_collect, popup_Mission_icon_plug, popup_Mission_icon_endless,
      popup_Mission_icon_boss, popup_Mission_icon_honeychip;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_Main> gamePlay_Main;
  /// Click guard of retry and close: set by a confirmed retry or close and kept until the popup is
  /// filled or opened again, so a second retry action (two presses publish two interstitial requests)
  /// restarts nothing.
  bool isClicking = false;

  /// Fills the popup (called right after it is opened): the title, the goal line of the game mode, the
  /// click guard cleared.
  void Force_Start();
  /// The retry button: counts the play and asks for the interstitial decision with
  /// RetryAfterInterstitial as the action.
  void Click_Retry();
  /// The close button: the world map, or a stuck popup after repeated failures.
  void Click_Close();
  /// The action handed to the ad layer by Click_Retry: restarts the stage in place, or opens a stuck
  /// popup after repeated failures; once per opening.
  void RetryAfterInterstitial();
  /// Clears the stage away, closes the popup and starts the stage again.
  void RetryCloseEvent();
  /// Clears the stage away, closes the popup and goes back to the world map.
  void CloseEvent();
  /// Closes every popup and opens the stuck popup of a booster chosen by the level.
  void TurnOnStuckPopup();
  /// The stuck popup type for a level: StuckRainbow below level 8, else drawn among the first 2, 3, 4
  /// or 5 of Rainbow, Swatter, LongGuideLine, HoneyDipper, Fireball as the level rises (8, 12, 22, 26).
  static PopupManager::PopupType StuckTypeForLevel(int level);

 private:
  /// More than two failures in a row above level 5: the counter starts again and the stuck popup opens
  /// (true); otherwise false.
  bool StuckRule(bool retry);
  GamePlay_GameClearManager* ClearManager();
  GamePlay_Main* Main();
};
