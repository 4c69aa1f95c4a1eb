/*
 * Shows a failed stage's score beside its target and carries out the two ways on. Force_Start has
 * to run at each opening, as it fills the texts and frees the retry button. A retry passes through
 * the interstitial message and resumes in RetryAfterInterstitial, while closing goes straight to
 * the world map. Both ways look up the scene's managers first and log an error when the one that
 * takes the player onward is missing.
 */
#include "shell/popups/Popup_fail_LowPoint.h"

#include <cmath>

#include "board/GamePlayDatas.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "engine/render/TextRenderer.h"
#include "framework/ads/ConditionInterstitial.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/StringExt.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/GamePlay_ScoreManager.h"

using GPD = GamePlayDatas;

void Popup_fail_LowPoint::FindManagers() {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_ScoreManager, "GamePlay_ScoreManager");
  FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  FindIfEmpty(gamePlay_Main, "GamePlay");
}

void Popup_fail_LowPoint::Force_Start() {
  FindManagers();
  if (GamePlay_ScoreManager* score = gamePlay_ScoreManager.get()) {
    if (engine::TextRenderer* t = textScore.get()) t->SetText(StringExt::NumToString(score->Current_Score));
    // The target is rounded to the nearest whole number, halves away from zero, so 1499.5 is shown
    // as 1500.
    if (engine::TextRenderer* t = textScoreStar.get())
      t->SetText(StringExt::NumToString(static_cast<int>(std::lround(score->score_A))));
  } else {
    engine::Log::Error("low-score popup: no GamePlay_ScoreManager; the score is not shown");
  }
  GameStartDatas::StepContinuingFailedCount();
  isClicking = false;
}

void Popup_fail_LowPoint::Click_Retry() {
  // The guard stays up while the interstitial is pending, so a second tap neither counts another
  // play nor publishes a second request.
  if (isClicking) return;
  isClicking = true;
  AudioPlay_Manager::Btn_Click();
  RetryCloseEvent();
}

void Popup_fail_LowPoint::RetryCloseEvent() {
  ++GPD::GamePlayCount;
  // The popup may be gone when the answer comes; the reference is resolved only then, and the
  // retry is dropped if it yields nothing.
  const engine::Ref<Popup_fail_LowPoint> self(this);
  engine::MessageBroker::Default().Publish(Advertisement::Msg::ConditionInterstitial(GPD::currentPlayLevel, [self] {
    if (Popup_fail_LowPoint* popup = self.get()) popup->RetryAfterInterstitial();
  }));
}

void Popup_fail_LowPoint::RetryAfterInterstitial() {
  AudioPlay_Manager::Lobby_Play_GamePlay_Click();
  // Up only while the stage is being cleared, and down again before the popup closes and the stage
  // restarts.
  GPD::isRetrying = true;
  FindManagers();
  if (GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get()) {
    clear->ReSetInGame();
    clear->ReturnDarariPosition();
  }
  isClicking = false;
  GPD::isRetrying = false;
  if (PopupManager* pm = Core::popupManager()) pm->TurnOff(gameObject());
  if (GamePlay_Main* main = gamePlay_Main.get()) main->Force_Start();
  else engine::Log::Error("low-score popup: no GamePlay to restart the stage in");
}

void Popup_fail_LowPoint::Click_Close() { CloseEvent(); }

void Popup_fail_LowPoint::CloseEvent() {
  FindManagers();
  GamePlay_GameClearManager* clear = gamePlay_GameClearManager.get();
  if (clear) clear->ReturnDarariPosition();
  AudioPlay_Manager::Btn_Click();
  // Set before MoveToLobby, so that the failed state is in place when the world map loads.
  GameStartDatas::currentWorldMapState = GameStartDatas::WorldMapState::STATE_STAGE_FAILED;
  if (clear) {
    clear->ReSetInGame();
    // Loading the world map closes the popup.
    clear->MoveToLobby();
  } else {
    engine::Log::Error("low-score popup: no GamePlay_GameClearManager to leave the stage with");
  }
}
