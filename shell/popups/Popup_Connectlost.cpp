/*
 * Prepares the lost-connection popup for its opener and closes it through the popup manager.
 */
#include "shell/popups/Popup_Connectlost.h"

#include "board/GamePlayDatas.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "shell/GameStart.h"
#include "shell/IRVManager.h"
#include "shell/popups/PopupManager.h"

void Popup_Connectlost::SetPopup() {
  GamePlayDatas::isBuying = false;
  // The start-up object's reachability monitor decides; without one the network is not known to work.
  Wimbro2::GameStart::GameStart* start = Wimbro2::GameStart::GameStart::Instance();
  IRVManager* irv = start ? start->mIRVManager.get() : nullptr;
  // The network state is read once per call, so a connection that returns later shows the button
  // only after another SetPopup. Without a monitor it stays hidden.
  if (engine::GameObject* b = btn_Retry.get()) b->SetActive(irv && irv->IsNetworkAvailable());
}

void Popup_Connectlost::OnClick() {
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOffAll();
}

void Popup_Connectlost::TurnOff_Btn() {
  if (engine::GameObject* b = btn_Retry.get()) b->SetActive(false);
}
