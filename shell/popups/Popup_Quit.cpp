/*
 * Fills the popup's form and answers its buttons according to the scene shown. A retry runs from
 * OnClickRetry into the routine Delay_Retry, which waits and then hands RetryAfterInterstitial to
 * the ad layer in a broker message. isClicking and GPD::isRetrying mark a retry in progress, and
 * both must be cleared however it ends: by RetryAfterInterstitial when it goes through, or by
 * OnDisable when the popup closes during the wait.
 */
#include "shell/popups/Popup_Quit.h"

#include <functional>

#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/render/TextRenderer.h"
#include "framework/ads/ConditionInterstitial.h"
#include "framework/ads/NoConditionInterstitialAdEvent.h"
#include "framework/analytics/FBAnalytics.h"
#include "shell/Core.h"
#include "shell/GameStart.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/SceneShown.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"

using GPD = GamePlayDatas;
using SceneType = Wimbro2::GameStart::SceneManager::SceneType;

namespace {

SceneType CurrentScene() { return scene_shown::Type(); }

// An unset reference is skipped, so a panel without some of its parts can still be filled.
void SetText(const engine::Ref<engine::TextRenderer>& ref, const char* text) {
  if (engine::TextRenderer* t = ref.get()) t->SetText(text);
}

void SetActive(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get()) o->SetActive(on);
}

// Looked up by name on each call. The result is null when the object or its component is absent,
// so callers check it.
GamePlay_GameClearManager* ClearManager() {
  engine::GameObject* o = FindSceneObject("GamePlay_GameClearManager");
  return o ? o->GetComponent<GamePlay_GameClearManager>() : nullptr;
}

// The play root's stage controller: the scene manager's cached one, else the play root found by name.
GamePlay_Main* StageController() {
  if (Wimbro2::GameStart::SceneManager* sm = scene_shown::Manager())
    if (GamePlay_Main* main = sm->gamePlay.get()) return main;
  engine::GameObject* o = FindSceneObject("GamePlay");
  return o ? o->GetComponent<GamePlay_Main>() : nullptr;
}

}  // namespace

// OnClickRetry starts the routine by this name, so the two strings must stay the same.
void Popup_Quit::Awake() {
  RegisterRoutine("Delay_Retry", std::function<engine::Routine()>([this] { return Delay_Retry(); }));
}

void Popup_Quit::SetForm(const char* title, const char* contents, const char* mainLabel, const char* secondLabel,
                         bool heart) {
  SetText(titleText, title);
  SetText(contentsText, contents);
  SetText(btnText, mainLabel);
  SetText(cancelBtnText, secondLabel);
  SetActive(crackheart, heart);
  SetActive(cryBear, !heart);
  SetActive(closeBtn, true);
}

void Popup_Quit::SetQuitTextForMovingToWorldMap() {
  SetForm("Quit Level?", "Do you want to \nquit the level?", "Quit", "Retry", true);
  if (engine::GameObject* o = FindSceneObject("GamePlay_ItemManager"))
    if (auto* items = o->GetComponent<GamePlay_ItemManager>()) items->CancelSelectedItem();
  // Only this form resets the guard; the title and exit forms leave it as it is.
  isClicking = false;
}

void Popup_Quit::SetQuitTextForMovingToTitle() {
  SetForm("Go To Title", "Do you want to \ngo to title?", "Title", "Cancel", false);
}

void Popup_Quit::SetQuitTextForExit() {
  SetForm("Exit Game", "Do you want to \nExit the game?", "Exit", "Cancel", false);
}

void Popup_Quit::OnClickExit() {
  // Keeps the player from leaving between a retry's press and the restart of the stage.
  if (isClicking) return;
  AudioPlay_Manager::Btn_Click();
  switch (CurrentScene()) {
    case SceneType::WorldMap:
      if (Wimbro2::GameStart::SceneManager* sm = scene_shown::Manager()) {
        sm->ShowLoadingScene();
        sm->LoadScene(SceneType::Title);
      }
      break;
    case SceneType::GamePlay:
      engine::MessageBroker::Default().Publish(Advertisement::Msg::NoConditionInterstitialAdEvent{});
      // Leaving the level counts as a failure, just as a retry does.
      GameStartDatas::StepContinuingFailedCount();
      GameStartDatas::currentWorldMapState = GameStartDatas::WorldMapState::IDLE;
      if (GamePlay_GameClearManager* clear = ClearManager()) {
        clear->ReSetInGame();
        clear->MoveToLobby();
      }
      break;
    case SceneType::Title:
      if (Wimbro2::GameStart::GameStart* start = Wimbro2::GameStart::GameStart::Instance()) start->Quit();
      break;
    default:
      break;
  }
}

// Does not look at isClicking, so the popup can be closed while a retry waits; OnDisable then
// drops that retry.
void Popup_Quit::OnClickCancel() {
  AudioPlay_Manager::Btn_Click();
  if (PopupManager* pm = Core::popupManager()) pm->TurnOff(PopupManager::PopupType::Quit);
}

void Popup_Quit::OnClickCancelRetry() {
  switch (CurrentScene()) {
    case SceneType::WorldMap:
    case SceneType::Title: OnClickCancel(); break;
    case SceneType::GamePlay: OnClickRetry(); break;
    default: break;
  }
}

void Popup_Quit::OnClickRetry() {
  // The failed event ends the current attempt before the start event opens the next one, both for
  // the same level.
  FBAnalytics::LogLevelFailed(GPD::currentPlayLevel);
  FBAnalytics::LogLevelStart(GPD::currentPlayLevel);
  if (isClicking) return;
  // Set before the routine starts, so a second press finds the guard up and counts no further
  // failure.
  isClicking = true;
  AudioPlay_Manager::Btn_Click();
  GameStartDatas::StepContinuingFailedCount();
  AudioPlay_Manager::Lobby_Play_GamePlay_Click();
  // A popup that is not shown cannot run the wait (the start is refused): nothing is left guarded.
  if (!StartRoutine("Delay_Retry").running()) isClicking = false;
}

engine::Routine Popup_Quit::Delay_Retry() {
  isClicking = true;
  GPD::isRetrying = true;
  // True only during the wait. It lets OnDisable tell a popup closed by the player in that time
  // from the close that RetryAfterInterstitial makes itself.
  retryWaiting_ = true;
  co_await engine::Seconds(0.5);
  // Must be cleared before the message goes out: the action may run during Publish and close the
  // popup, and OnDisable would then take the retry for a dropped one.
  retryWaiting_ = false;
  // The popup lives for the whole run, but the action may outlive this routine: it checks first.
  engine::Ref<Popup_Quit> self(this);
  engine::MessageBroker::Default().Publish(Advertisement::Msg::ConditionInterstitial(GPD::currentPlayLevel, [self] {
    if (Popup_Quit* popup = self.get()) popup->RetryAfterInterstitial();
  }));
}

void Popup_Quit::OnDisable() {
  // Closed while the retry waited: its routine has ended with the popup, so the retry is dropped and
  // the stage plays on with nothing left marked as retrying.
  if (!retryWaiting_) return;
  retryWaiting_ = false;
  GPD::isRetrying = false;
  isClicking = false;
}

// The order matters: the old stage is cleared first, then the retry marks are lifted and the popup
// closed, and only then does the stage start again.
void Popup_Quit::RetryAfterInterstitial() {
  if (GamePlay_GameClearManager* clear = ClearManager()) {
    clear->ReSetInGame();
    clear->ReturnDarariPosition();
  }
  // Cleared outside the manager checks, so a missing clear manager cannot leave the game marked as
  // retrying.
  GPD::isRetrying = false;
  if (PopupManager* pm = Core::popupManager()) pm->TurnOff(PopupManager::PopupType::Quit);
  isClicking = false;
  if (GamePlay_Main* main = StageController()) main->Force_Start();
  ++GPD::GamePlayCount;
}
