#include "shell/Btn_Option_Bgm.h"

#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/sound/AudioPlay_Manager.h"

void Btn_Option_Bgm::Force_Start() {
  // On the world map the mark is found among the child's own ("img_Bgm_off") once the world map joins
  // the game.
  if (engine::GameObject* mark = btn_Option_Bgm_Off.get()) mark->SetActive(!StaticSet::IS_EFFECT_SOUND);
}

void Btn_Option_Bgm::OnClick() {
  if (StaticSet::IS_LOG_WORLDMAP) engine::Log::Info("worldmap", "Btn_Option_Bgm");
  const bool wasOn = StaticSet::IS_EFFECT_SOUND;
  AudioPlay_Manager::SetEffectSwitch(!wasOn);
  if (engine::GameObject* mark = btn_Option_Bgm_Off.get()) mark->SetActive(wasOn);
  AudioPlay_Manager::Force_Start();
}
