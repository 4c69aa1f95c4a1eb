#include "shell/worldmap/WorldMapScene.h"

#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "shell/worldmap/WorldMap.h"

void WorldMapScene::Register() { engine::Scenes::Register(kName, Build); }

void WorldMapScene::Build(engine::GameObject& root) {
  root.AddComponent<WorldMap>();
  engine::GameObject& cam = root.world().CreateObject("WorldMapCamera", &root);
  cam.transform().SetLocalPosition({0, 0, -1000});
  cam.AddComponent<engine::Camera>();
}
