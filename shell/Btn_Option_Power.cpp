/*
 * Answers a tap with the popup sound, closes the other popups and then opens the quit popup with
 * its text for moving to the title; without a popup manager it stops after the sound.
 */
#include "shell/Btn_Option_Power.h"

#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Quit.h"
#include "shell/sound/AudioPlay_Manager.h"

void Btn_Option_Power::OnClick() {
  if (StaticSet::IS_LOG_POPUP) engine::Log::Info("popup", "Btn_Option_Power");
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  PopupManager* pm = PopupManager::FindInstance();
  if (!pm) return;
  pm->TurnOffAll();
  if (engine::GameObject* quit = pm->TurnOn(PopupManager::PopupType::Quit))
    if (auto* form = quit->GetComponent<Popup_Quit>()) form->SetQuitTextForMovingToTitle();
}
