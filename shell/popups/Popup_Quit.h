#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class TextRenderer;
}

/// The quit popup ("Popup_quit", type Quit): one panel in three forms, chosen by its opener right after
/// opening it. In play it asks whether to quit the level and offers a retry instead; on the world map
/// it asks whether to go to the title; on the title whether to exit the game. What its buttons do
/// follows the scene shown (the scene manager's current scene).
///
///   form                              title          main button  second button  pictures
///   SetQuitTextForMovingToWorldMap    "Quit Level?"  "Quit"       "Retry"        broken heart
///   SetQuitTextForMovingToTitle       "Go To Title"  "Title"      "Cancel"       crying bear
///   SetQuitTextForExit                "Exit Game"    "Exit"       "Cancel"       crying bear
class Popup_Quit : public engine::Component {
 public:
  engine::Ref<engine::TextRenderer> titleText, contentsText;
  /// The main and the second button's labels.
  engine::Ref<engine::TextRenderer> btnText, cancelBtnText;
  engine::ObjectRef closeBtn;
  /// The broken-heart and the crying-bear pictures.
  engine::ObjectRef crackheart, cryBear;
  /// Click guard: set from a retry's press until the stage has restarted (or the retry was dropped).
  bool isClicking = false;

  /// The in-play form; it also cancels a booster selected but not shot and clears the click guard.
  void SetQuitTextForMovingToWorldMap();
  /// The world-map form.
  void SetQuitTextForMovingToTitle();
  /// The title form.
  void SetQuitTextForExit();

  /// The main button (ignored while a retry runs; click sound). On the world map: the loading screen,
  /// then the title. In play: an interstitial without the condition is asked for, the failure counts,
  /// the world-map state goes back to IDLE, the stage is cleared and the world map loads. On the
  /// title: the start-up data is saved and the app ends. Elsewhere nothing.
  void OnClickExit();
  /// The close button: click sound, the popup closes.
  void OnClickCancel();
  /// The second button: in play a retry, on the world map and the title the close; elsewhere nothing.
  void OnClickCancelRetry();
  /// Retry the level: the failed and start analytics go out on every press; unless a retry already
  /// runs, the failure counts, the click sounds play and the routine "Delay_Retry" starts.
  void OnClickRetry();
  /// Routine "Delay_Retry": marks the retry running (GamePlayDatas::isRetrying), waits 0.5 s, then asks
  /// the ad layer for its interstitial decision with RetryAfterInterstitial as the level's action.
  /// Closing the popup during the wait drops the retry: the stage plays on, and neither
  /// GamePlayDatas::isRetrying nor the click guard stays set.
  engine::Routine Delay_Retry();
  /// The retry's action after the ad decision: the stage is cleared and the shooter character put
  /// back, the popup closes, the stage restarts in place and counts one more play.
  void RetryAfterInterstitial();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  /// Sets the texts, the pictures (heart or bear) and shows the close button.
  void SetForm(const char* title, const char* contents, const char* mainLabel, const char* secondLabel, bool heart);
  /// "Delay_Retry" is waiting its 0.5 s.
  bool retryWaiting_ = false;
};
