#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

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
  /// Click guard of retry and close.
  bool isClicking = false;

  /// Fills the popup (called right after it is opened).
  void Force_Start();
  void Click_Retry();
  void Click_Close();
  /// The action handed to the ad layer by Click_Retry.
  void RetryAfterInterstitial();
  void RetryCloseEvent();
  void CloseEvent();
  void TurnOnStuckPopup();
};
