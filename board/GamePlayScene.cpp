#include "board/GamePlayScene.h"

#include <algorithm>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GameUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::Vec3;

namespace {

struct NamedStep {
  std::string name;
  int order;
  GamePlayScene::Step step;
};

std::vector<NamedStep>& Steps() {
  static std::vector<NamedStep> steps;
  return steps;
}

// World y of the top row while the board holder rests at 0, and x of column 0: the twelve cells of an
// even row span the 640-pixel (6.4-unit) view.
constexpr float kTopRowY = 3.9f;
constexpr float kLeftColumnX = -2.915f;
constexpr float kCannonY = -3.55f;

GameObject& Child(GameObject& parent, const char* name, Vec3 localPos = {}) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  o.transform().SetLocalPosition(localPos);
  return o;
}

void BuildLayout(GameObject& root) {
  GameObject& cam = Child(root, "MainCamera2d", {0, 0, -1000});
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<engine::Camera>();

  GameObject& area = Child(root, "GameScale");
  Child(area, "TopLine", {0, 4.65f, 0});
  Child(area, "BottomLine", {0, -4.65f, 0});
  GameObject& holder = Child(area, "Bubble_Set");
  GameObject& board = Child(holder, "Bubble_Board", {kLeftColumnX, kTopRowY, 0});
  GameObject& dropping = Child(area, "DropingBubble_Set");
  Child(area, "Obstacle_Set");
  GameObject& cannon = Child(area, "Canon_Top", {0, kCannonY, -5});
  cannon.AddComponent<engine::SpriteRenderer>("Canon_Top");
  // The ready slot takes the cannon's local angles (its local z angle is the aim angle), so it stands
  // beside the cannon, not under it, where it would turn by the cannon's angle twice.
  Child(area, "Shoot_StartPos", {0, kCannonY, -6});
  Child(area, "Shoot_Pos", {0, kCannonY, -6});

  GameObject& utils = Child(root, "GameUtils");
  utils.AddComponent<GameUtils>().m_Camera = &camera;

  GameObject& setterObj = Child(root, "GamePlay_BubbleSetter");
  auto& setter = setterObj.AddComponent<GamePlay_BubbleSetter>();
  setter.Bubbles_Transform = engine::ObjectRef(&board);
  setter.Bubble_Set_Transform = engine::ObjectRef(&holder);
  setter.DropingBubble_Set_Transform = engine::ObjectRef(&dropping);
}

void AddBoardSteps() {
  if (!GamePlayScene::HasStep("board.templates"))
    GamePlayScene::AddStep("board.templates", 100, [](GameObject&) { BoardTemplates::Register(); });
  if (!GamePlayScene::HasStep("board.layout")) GamePlayScene::AddStep("board.layout", 200, BuildLayout);
}

}  // namespace

void GamePlayScene::AddStep(std::string name, int order, Step step) {
  auto& steps = Steps();
  for (auto& s : steps)
    if (s.name == name) {
      s.order = order;
      s.step = std::move(step);
      return;
    }
  steps.push_back({std::move(name), order, std::move(step)});
}

bool GamePlayScene::HasStep(const std::string& name) {
  for (auto& s : Steps())
    if (s.name == name) return true;
  return false;
}

void GamePlayScene::Build(GameObject& root) {
  AddBoardSteps();
  std::vector<NamedStep> ordered = Steps();
  std::stable_sort(ordered.begin(), ordered.end(), [](const NamedStep& a, const NamedStep& b) { return a.order < b.order; });
  for (auto& s : ordered) s.step(root);
}

void GamePlayScene::Register() {
  AddBoardSteps();
  engine::Scenes::Register(kName, Build);
}

bool GamePlayScene::StartLevel(int level) {
  GamePlayDatas::SetLevel(level);
  if (!engine::Scenes::IsRegistered(kName)) Register();
  GameObject* root = engine::Scenes::GetRoot(kName);
  if (!root) root = engine::Scenes::LoadFirst(kName);
  if (!root) return false;
  if (!root->activeSelf()) engine::Scenes::SetRootActive(kName, true);
  bool hasRecord = GamePlayDatas::JSONGameRootData().game != nullptr;
  if (!root->SendMessage("Force_Start", {}, engine::SendMessageOptions::DontRequireReceiver)) {
    engine::Transform* t = root->transform().Find("GamePlay_BubbleSetter");
    auto* setter = t ? t->gameObject().GetComponent<GamePlay_BubbleSetter>() : nullptr;
    if (!setter) {
      engine::Log::Error("GamePlayScene::StartLevel: the play scene has no board builder");
      return false;
    }
    setter->Force_Start();
  }
  return hasRecord;
}
