/*
 * Switches the sound effects through AudioPlay_Manager and keeps the "off" mark opposite to
 * StaticSet::IS_EFFECT_SOUND, both when enabled and after a tap.
 */
#include "shell/Btn_Option_Bgm.h"

#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "shell/Btn_Option.h"
#include "shell/sound/AudioPlay_Manager.h"

void Btn_Option_Bgm::Force_Start() {
  // The world map's child carries its mark as a child of its own.
  if (!btn_Option_Bgm_Off.get() &&
      Btn_Option::CurrentScene(gameObject()) == Wimbro2::GameStart::SceneManager::SceneType::WorldMap)
    if (engine::Transform* mark = transform().Find("img_Bgm_off")) btn_Option_Bgm_Off = engine::ObjectRef(&mark->gameObject());
  if (engine::GameObject* mark = btn_Option_Bgm_Off.get()) mark->SetActive(!StaticSet::IS_EFFECT_SOUND);
}

void Btn_Option_Bgm::OnClick() {
  if (StaticSet::IS_LOG_WORLDMAP) engine::Log::Info("worldmap", "Btn_Option_Bgm");
  // Read before the switch changes, because the mark follows the old value: effects that were on
  // are now off, so the mark is shown.
  const bool wasOn = StaticSet::IS_EFFECT_SOUND;
  AudioPlay_Manager::SetEffectSwitch(!wasOn);
  if (engine::GameObject* mark = btn_Option_Bgm_Off.get()) mark->SetActive(wasOn);
  AudioPlay_Manager::Force_Start();
}
