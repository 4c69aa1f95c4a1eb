#include "shell/Btn_Option_Power.h"

#include "data/StaticSet.h"
#include "engine/Log.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"

void Btn_Option_Power::OnClick() {
  if (StaticSet::IS_LOG_POPUP) engine::Log::Info("popup", "Btn_Option_Power");
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  if (PopupManager* pm = PopupManager::FindInstance()) {
    pm->TurnOffAll();
    pm->TurnOn(PopupManager::PopupType::Quit);
  }
  // The quit popup takes its go-to-title text here once its contents join the game.
}
