#include "shell/Btn_Option_Sound.h"

#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "shell/Btn_Option.h"
#include "shell/sound/AudioPlay_Manager.h"

using SceneType = Wimbro2::GameStart::SceneManager::SceneType;

void Btn_Option_Sound::Force_Start() {
  // The world map's child carries its mark as a child of its own.
  if (!btn_Option_Sound_Off.get() && Btn_Option::CurrentScene(gameObject()) == SceneType::WorldMap)
    if (engine::Transform* mark = transform().Find("img_Sound_off"))
      btn_Option_Sound_Off = engine::ObjectRef(&mark->gameObject());
  if (engine::GameObject* mark = btn_Option_Sound_Off.get()) mark->SetActive(!StaticSet::IS_MUSIC_SOUND);
}

void Btn_Option_Sound::OnClick() {
  const bool turnOn = !StaticSet::IS_MUSIC_SOUND;
  AudioPlay_Manager::SetMusicSwitch(turnOn);
  AudioPlay_Manager::Force_Start();
  // On the world map and the play screen the mark follows and the scene's music stops or starts;
  // elsewhere only the switch changes.
  const SceneType scene = Btn_Option::CurrentScene(gameObject());
  if (scene != SceneType::WorldMap && scene != SceneType::GamePlay) return;
  if (engine::GameObject* mark = btn_Option_Sound_Off.get()) mark->SetActive(!turnOn);
  if (scene == SceneType::WorldMap) {
    if (turnOn) AudioPlay_Manager::Lobby_BGM_Play();
    else AudioPlay_Manager::Lobby_BGM_Stop();
    return;
  }
  if (turnOn) {
    AudioPlay_Manager::InGame_BGM_Play();
    return;
  }
  AudioPlay_Manager::InGame_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
}
