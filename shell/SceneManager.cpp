#include "shell/SceneManager.h"

#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "shell/GameStartDatas.h"

namespace Wimbro2::GameStart {

SceneManager* SceneManager::FindInstance() {
  return ComponentOnObject<SceneManager>("SceneManager");
}

std::string_view SceneManager::GetScenename(SceneType type) {
  switch (type) {
    case SceneType::GameStart: return "GameStart";
    case SceneType::WorldMap: return "WorldMap";
    case SceneType::GamePlay: return "GamePlay";
    case SceneType::Title: return "Title";
    case SceneType::Loading: return "Loading";
  }
  return "";
}

engine::GameObject* SceneManager::LoadingRoot() {
  auto it = loadedScene.find(SceneType::Loading);
  return it == loadedScene.end() ? nullptr : it->second.get();
}

void SceneManager::ShowLoadingScene() {
  engine::GameObject* root = LoadingRoot();
  if (!root || ::GameStartDatas::isFirstLoading || ::GameStartDatas::isReservedFirstLoadingEnd) return;
  root->SetActive(true);
}

void SceneManager::HideLoadingScene() {
  if (engine::GameObject* root = LoadingRoot()) root->SetActive(false);
}

bool SceneManager::IsLoadingSceneActive() {
  engine::GameObject* root = LoadingRoot();
  return root && root->activeSelf();
}

}  // namespace Wimbro2::GameStart
