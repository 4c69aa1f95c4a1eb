#include "shell/popups/Popup_Connectlost.h"

#include "board/GamePlayDatas.h"
#include "engine/GameObject.h"
#include "shell/popups/PopupManager.h"

void Popup_Connectlost::SetPopup() {
  GamePlayDatas::isBuying = false;
  // The retry button needs a network known to be verified; no reachability check runs in this game,
  // so the connection is never known to be verified and the button stays hidden.
  TurnOff_Btn();
}

void Popup_Connectlost::OnClick() {
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOffAll();
}

void Popup_Connectlost::TurnOff_Btn() {
  if (engine::GameObject* b = btn_Retry.get()) b->SetActive(false);
}
