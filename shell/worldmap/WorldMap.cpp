#include "shell/worldmap/WorldMap.h"

#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "data/DateTime.h"
#include "data/StaticSet.h"
#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/ConditionBannerEvent.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"

void WorldMap::Awake() { OnMessage("Force_Start", [this] { Force_Start(); }); }

void WorldMap::Force_Start() {
  if (StaticSet::IS_LOG_WORLDMAP) engine::Log::Info("worldmap", "WorldMap / Force_Start");
  AudioPlay_Manager::Force_Start();
  ResetWorldMap();
  // Stopping the in-game music forgets the music handle, so the lobby music is asked for anew at every
  // entry; a lobby music still playing (the map switched to while shown) goes on as the one instance
  // the audio toolkit keeps of a music item.
  AudioPlay_Manager::InGame_BGM_Stop();
  AudioPlay_Manager::Lobby_BGM_Play();
  AudioPlay_Manager::InGame_Fever1_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
  GamePlayDatas::InterstitialTimeStart = DateTime::Now();
  engine::MessageBroker::Default().Publish(Advertisement::Msg::ConditionBannerEvent{});
  if (AdNetworkManager* ads = AdNetworkManager::Instance()) ads->ShowBannerAd();
}

void WorldMap::ResetWorldMap() {
  SetVariables();
  if (PopupManager* pm = popupManager.get()) pm->Force_Start();
}

void WorldMap::SetVariables() {
  FindIfEmpty(popupManager, "PopupManager");
  FindIfEmpty(sceneManager, "SceneManager");
}
