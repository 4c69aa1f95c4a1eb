#include "shell/Btn_Option_Sound.h"

#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "shell/Btn_Option.h"
#include "shell/sound/AudioPlay_Manager.h"

void Btn_Option_Sound::Force_Start() {
  // On the world map the mark is found among the child's own ("img_Sound_off") once the world map
  // joins the game.
  if (engine::GameObject* mark = btn_Option_Sound_Off.get()) mark->SetActive(!StaticSet::IS_MUSIC_SOUND);
}

void Btn_Option_Sound::OnClick() {
  const bool turnOn = !StaticSet::IS_MUSIC_SOUND;
  AudioPlay_Manager::SetMusicSwitch(turnOn);
  AudioPlay_Manager::Force_Start();
  // The world map's own music is stopped and started here (with the mark) once the world map joins
  // the game; elsewhere only the switch changes.
  if (!Btn_Option::IsPlayScreen(gameObject())) return;
  if (engine::GameObject* mark = btn_Option_Sound_Off.get()) mark->SetActive(!turnOn);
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
