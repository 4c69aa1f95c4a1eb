/*
 * Answers which scene is shown; without a scene manager Type gives GameStart while Is gives false
 * for every type, so the two differ there for GameStart.
 */
#include "shell/SceneShown.h"

#include "shell/Core.h"

namespace scene_shown {

Wimbro2::GameStart::SceneManager* Manager() {
  return Wimbro2::GameStart::SceneManager::FindInstance() ? Core::sceneManager() : nullptr;
}

Wimbro2::GameStart::SceneManager::SceneType Type() {
  Wimbro2::GameStart::SceneManager* sm = Manager();
  return sm ? sm->currentSceneType : Wimbro2::GameStart::SceneManager::SceneType::GameStart;
}

bool Is(Wimbro2::GameStart::SceneManager::SceneType type) {
  Wimbro2::GameStart::SceneManager* sm = Manager();
  return sm && sm->currentSceneType == type;
}

}  // namespace scene_shown
