#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class TextRenderer;
}
class GamePlay_GameClearManager;
class GamePlay_Main;
class GamePlay_ScoreManager;
class GamePlay_ShootManager;

/// The low-score popup ("Popup_fail_LowPoint", type FailedLowPoint): the stage's goal was met but the
/// score stayed below the first star. It shows the score and the one-star target, counts the failure
/// and offers a retry (through the interstitial decision) or the way back to the world map.
class Popup_fail_LowPoint : public engine::Component {
 public:
  /// The stage's managers (the scene objects "GamePlay_GameClearManager", "GamePlay_ScoreManager",
  /// "GamePlay_ShootManager" and "GamePlay", looked up when not set).
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_ScoreManager> gamePlay_ScoreManager;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  engine::Ref<GamePlay_Main> gamePlay_Main;
  /// The score and the one-star target (set by the template).
  engine::Ref<engine::TextRenderer> textScore, textScoreStar;
  /// Click guard of the retry button.
  bool isClicking = false;

  /// Fills the popup after it is opened (the score and the target, "#,##0"), steps the consecutive-
  /// failure counter and clears the click guard.
  void Force_Start();
  /// The retry button (once per opening).
  void Click_Retry();
  /// The close button: back to the world map.
  void Click_Close();
  /// Counts the play and asks for the interstitial decision with RetryAfterInterstitial as the action.
  void RetryCloseEvent();
  /// Clears the stage away, closes the popup and starts the stage again.
  void RetryAfterInterstitial();
  /// Clears the stage away and goes back to the world map.
  void CloseEvent();

 private:
  void FindManagers();
};
