/*
 * Turns off the managed popups first and then this object, or just deactivates it without a
 * manager.
 */
#include "shell/popups/Popup_AD_RewardResult.h"

#include "engine/GameObject.h"
#include "shell/Core.h"
#include "shell/popups/PopupManager.h"

void Popup_AD_RewardResult::OnClick() {
  if (PopupManager* pm = Core::popupManager()) {
    pm->TurnOff(PopupManager::PopupType::All);
    pm->TurnOff(gameObject());
  } else {
    gameObject().SetActive(false);
  }
}
