/*
 * Closes the popup its button sits in and works out from the scene and the popup type what else
 * must happen. Both are read once at the start, so the later steps judge the state as it was at
 * the click. The world-map state is moved on before the map is loaded, and the popup itself is
 * turned off last.
 */
#include "shell/popups/Btn_Popups_Common_Close.h"

#include <string>

#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"

using Wimbro2::GameStart::SceneManager;
using PT = PopupManager::PopupType;

void Btn_Popups_Common_Close::OnClick() {
  AudioPlay_Manager::Lobby_Play_ClosePopup();
  SceneManager* scenes = Core::sceneManager();
  PopupManager* popups = Core::popupManager();
  // Without a manager the fallbacks GameStart and None apply, which leave the world-map state
  // alone.
  const SceneManager::SceneType scene = scenes ? scenes->currentSceneType : SceneManager::SceneType::GameStart;
  const PT current = popups ? popups->currentPopupType : PT::None;
  if (StaticSet::IS_LOG_POPUP) {
    engine::Log::Info("popup", "Core.sceneManager.currentSceneType : " + std::string(SceneManager::GetScenename(scene)));
    engine::Log::Info("popup", "currentPopupType / " + std::string(PopupManager::TypeName(current)));
  }
  if (current == PT::Completed && scene == SceneManager::SceneType::GamePlay) {
    using WS = GameStartDatas::WorldMapState;
    WS& state = GameStartDatas::currentWorldMapState;
    // A new clear becomes a canceled one, a front-door clear is kept, and every other state turns
    // into an old clear.
    if (state == WS::STATE_NEW_STAGE_CLEAR) state = WS::STATE_STAGE_CLEAR_BUT_CANCELED;
    else if (state != WS::STATE_NEW_STAGE_CLEAR_FRONT_DOOR) state = WS::STATE_OLD_STAGE_CLEAR;
  }
  if (scenes && scene != SceneManager::SceneType::WorldMap && current != PT::ConnectLost)
    scenes->LoadScene(SceneManager::SceneType::WorldMap);
  engine::Transform* parent = transform().parent();
  if (popups && parent) popups->TurnOff(parent->gameObject());
}

void Btn_Popups_Common_Close::ClosePopupBuyHoney() {
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  if (PopupManager* popups = Core::popupManager()) popups->TurnOff(PT::HoneyStore);
}
