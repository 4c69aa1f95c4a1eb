/*
 * Registers a builder under the scene's name; when run, it assembles the title screen in code.
 * `Title` is added to the root first because both button handlers need it.
 */
#include "shell/title/TitleScene.h"

#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/PopupPanel.h"
#include "shell/title/Title.h"

using engine::GameObject;
using scene::Child;

namespace {
constexpr engine::Vec2 kScreen{6.4f, 9.6f};
constexpr engine::Vec2 kButton{2.6f, 0.9f};
}  // namespace

void TitleScene::Register() { engine::Scenes::Register(kName, Build); }

void TitleScene::Build(GameObject& root) {
  auto& title = root.AddComponent<Title>();
  Child(root, "MainCamera2d", {0, 0, -1000}).AddComponent<engine::Camera>();
  Child(root, "Background", {0, 0, 10}).AddComponent<engine::SpriteRenderer>("Background/Title").SetDrawSize(kScreen);
  GameObject& name = Child(root, "Text_Title", {0, 1.8f, 0});
  auto& text = name.AddComponent<engine::TextRenderer>("Bubble Wimbro Pop", 0.5f, engine::Color{0.45f, 0.25f, 0.05f, 1});
  text.SetBold(true);
  // Both handlers hold `title` by reference, so the component must live as long as the buttons can
  // be pressed.
  popup_panel::AddButton(root, "Btn_Start", "Start", {0, -1.6f, 0}, kButton, [&title] { title.OnClickStart(); });
  popup_panel::AddButton(root, "Btn_Exit", "Exit", {0, -2.8f, 0}, kButton, [&title] { title.OnClickExit(); });
}
