/*
 * Turns either answer into a hand-over in two steps: the popups close at once, and a plain
 * function that holds nothing of this popup opens what follows on the next frame.
 */
#include "shell/popups/Popup_RateMe.h"

#include "data/BuildSettings.h"
#include "data/UserDataManager.h"
#include "engine/RxStream.h"
#include "platform/UrlOpener.h"
#include "shell/Core.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {

void OpenCompleted() {
  if (PopupManager* pm = Core::popupManager()) pm->TurnOn(PopupManager::PopupType::Completed);
}

void RateAndOpenCompleted() {
  // The rating is recorded before the player can leave for the store, and without a page address
  // the stage-clear popup still opens.
  if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) users->SetRate();
  OpenCompleted();
  if (auto address = Popup_RateMe::RatingPageAddress()) platform::UrlOpener::OpenURL(*address);
}

}  // namespace

std::optional<std::string> Popup_RateMe::RatingPageAddress() { return BuildSettings::GetString("GooglePlayStoreURL"); }

void Popup_RateMe::OnClickOK() { CloseAllThen(RateAndOpenCompleted); }

void Popup_RateMe::OnClickNotNow() { CloseAllThen(OpenCompleted); }

void Popup_RateMe::CloseAllThen(void (*step)()) {
  AudioPlay_Manager::Btn_Click();
  if (PopupManager* pm = Core::popupManager()) pm->TurnOffAll();
  nextFrame_ = engine::rx::NextFrame().Subscribe([step](const engine::rx::Unit&) { step(); });
}
