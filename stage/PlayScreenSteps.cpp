/*
 * Builds the backdrop, the camera-pinned HUD bars and the hidden debug buttons under the play
 * scene's root, in one builder step. Objects that earlier steps have made, such as the bars, the
 * gear and the camera, are found by name and reused, so this step has to run after them. The
 * resulting references are stored in the GamePlay_UIManager, and the debug buttons call straight
 * into their holder's component.
 */
#include "stage/PlayScreenSteps.h"

#include <string>
#include <string_view>

#include "board/GamePlayScene.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "stage/Background_Manager.h"
#include "stage/GamePlay_TestButton.h"
#include "stage/GamePlay_UIManager.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using engine::Vec3;

namespace {

// Farther than the board holder (z 100) and everything else of the play scene.
constexpr float kBackgroundZ = 1000.0f;
// The debug buttons: down the left edge, over the board, in front of the HUD.
constexpr Vec2 kTestButtonSize{1.2f, 0.45f};
constexpr Vec3 kTestButtonsPos{-2.5f, 1.5f, -60};

// The first object of this name under `parent`, at any depth.
GameObject* Under(GameObject& parent, std::string_view name) {
  // Depth first: a child is tested before its own descendants, and a whole branch before the next
  // sibling. `parent` itself is not tested, unlike in the dump's search.
  for (engine::Transform* c : parent.transform().childList()) {
    if (c->gameObject().name() == name) return &c->gameObject();
    if (GameObject* found = Under(c->gameObject(), name)) return found;
  }
  return nullptr;
}

GameObject& Child(GameObject& parent, const std::string& name, Vec3 localPos = {}) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  o.transform().SetLocalPosition(localPos);
  return o;
}

void BuildBackground(GameObject& root) {
  GameObject& holder = Child(root, "Background_Set", {0, 0, kBackgroundZ});
  // The screen dump finds the Background_Manager through this object's name, so the two must
  // change together.
  GameObject& background = Child(holder, "Background");
  background.AddComponent<engine::SpriteRenderer>();
  background.AddComponent<Background_Manager>();
}

void BuildAnchors(GameObject& root) {
  // The camera may be null here; it is handed on to PinToView as it is.
  GameObject* camObj = Under(root, "MainCamera2d");
  engine::Camera* camera = camObj ? camObj->GetComponent<engine::Camera>() : nullptr;
  GameObject* top = Under(root, "Top_UI");
  // A bar is created only if no earlier step made one; a second object of the same name would
  // split the HUD's children between two parents.
  if (!top) top = &Child(root, "Top_UI", {0, 0, -50});
  GameObject* bottom = Under(root, "Bottom_UI");
  if (!bottom) bottom = &Child(root, "Bottom_UI", {0, 0, -50});
  GameObject* gear = Under(root, "Btn_Option");

  auto& ui = Child(root, "GamePlay_UIManager").AddComponent<GamePlay_UIManager>();
  GamePlay_UIManager::PinToView(*top, engine::AnchorPoint::MiddleCenter, camera);
  GamePlay_UIManager::PinToView(*bottom, engine::AnchorPoint::LowerCenter, camera);
  ui.Top_UI = ObjectRef(top);
  ui.Bottom_UI = ObjectRef(bottom);
  // The gear is optional: without it the manager's Option reference stays unset, while the two
  // bars exist from here on in either case.
  if (gear) {
    GamePlay_UIManager::PinToView(*gear, engine::AnchorPoint::UpperRight, camera);
    ui.Option = ObjectRef(gear);
  }
}

GameObject& TestButton(GameObject& parent, const std::string& name, const char* label, Vec3 pos) {
  GameObject& o = Child(parent, name, pos);
  // Picture and touch area share one size, so the tappable area matches what is drawn. The label
  // sits 0.1 nearer the camera than its picture.
  o.AddComponent<engine::SpriteRenderer>(name).SetDrawSize(kTestButtonSize);
  o.AddComponent<engine::UIControl>(kTestButtonSize);
  GameObject& text = Child(o, name + "_Text", {0, 0, -0.1f});
  text.AddComponent<engine::TextRenderer>(label, 0.2f, engine::Color::White()).SetBold(true);
  return o;
}

void BuildTestButtons(GameObject& root) {
  GameObject& holder = Child(root, "GamePlay_TestButton", kTestButtonsPos);
  auto& buttons = holder.AddComponent<GamePlay_TestButton>();
  GameObject& clear = TestButton(holder, "Btn_ForceClear", "Clear", {0, 0, 0});
  GameObject& end = TestButton(holder, "Btn_ForceEnd", "End", {0, -0.6f, 0});
  // The handlers hold a reference to the holder's component. The buttons are the holder's
  // children, so both belong to the same branch of the scene and should be removed together.
  clear.GetComponent<engine::UIControl>()->onClick.Add([&buttons] { buttons.BtnForceClear(); });
  end.GetComponent<engine::UIControl>()->onClick.Add([&buttons] { buttons.BtnForceEnd(); });
  // Switching off the holder hides both buttons at once; their own active flags stay on, so
  // activating the holder is enough to show them.
  holder.SetActive(false);
}

void BuildPlayScreen(GameObject& root) {
  BuildBackground(root);
  BuildAnchors(root);
  BuildTestButtons(root);
}

}  // namespace

void PlayScreenSteps::Add() {
  // The check by name makes repeated calls harmless: a second registration would build the whole
  // frame twice.
  if (!GamePlayScene::HasStep("stage.playscreen")) GamePlayScene::AddStep("stage.playscreen", 390, BuildPlayScreen);
}
