#include "shell/title/TitleScene.h"

#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "shell/title/Title.h"

void TitleScene::Register() { engine::Scenes::Register(kName, Build); }

void TitleScene::Build(engine::GameObject& root) {
  root.AddComponent<Title>();
  engine::GameObject& cam = root.world().CreateObject("TitleCamera", &root);
  cam.transform().SetLocalPosition({0, 0, -1000});
  cam.AddComponent<engine::Camera>();
}
