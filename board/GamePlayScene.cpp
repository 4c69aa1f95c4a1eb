#include "board/GamePlayScene.h"

#include <algorithm>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_Canon_Top.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/GamePlay_ShootManager.h"
#include "board/PotSceneSteps.h"
#include "board/SceneBuild.h"
#include "board/SpringPhysicsManager.h"
#include "board/GameUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/input/UIControl.h"
#include "obstacles/ObstacleTemplates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/StageSceneSteps.h"

using engine::GameObject;
using engine::Vec3;

namespace {

using scene::Child;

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
  GameObject& readySlot = Child(area, "Shoot_StartPos", {0, kCannonY, -6});
  Child(area, "Shoot_Pos", {0, kCannonY, -6});
  // The next slot sits below and left of the ready slot, under every path a shot can take; the swap
  // control covers the next bubble (the space right under the cannon stays free for aiming from the
  // lower zone), and the swap pivot is placed between the slots at each level start.
  GameObject& nextSlot = Child(area, "Shoot_ReadyPos", {-0.9f, kCannonY - 0.75f, -6});
  GameObject& pivot = Child(area, "Rotation_Pos", {-0.45f, kCannonY - 0.375f, -6});
  GameObject& swap = Child(area, "Translate_Bubble", {-0.9f, kCannonY - 0.75f, -7});
  swap.AddComponent<engine::UIControl>(engine::Vec2{0.9f, 0.9f});
  auto& aimLine = cannon.AddComponent<GamePlay_AimLine>();
  auto& canon = cannon.AddComponent<GamePlay_Canon_Top>();
  canon.ShootStartPos_Transform = engine::ObjectRef(&readySlot);
  cannon.AddComponent<_AimPlay>();
  aimLine.mTransform = &cannon.transform();

  // Six blockers along the board's top edge, under the holder so that they scroll with the board: a
  // shot up an empty column meets them and snaps into row 0.
  for (int i = 0; i < 6; ++i) {
    std::string name = i == 0 ? "TopBlocker" : "TopBlocker_" + std::to_string(i);
    GameObject& b = Child(holder, name.c_str(), {-2.6675f + i * 1.067f, kTopRowY + 0.45f, 0});
    b.AddComponent<engine::BoxCollider2D>(engine::Vec2{1.067f, 0.3f}).SetIsTrigger(true);
  }

  GameObject& utils = Child(root, "GameUtils");
  utils.AddComponent<GameUtils>().m_Camera = &camera;

  GameObject& setterObj = Child(root, "GamePlay_BubbleSetter");
  auto& setter = setterObj.AddComponent<GamePlay_BubbleSetter>();
  setter.Bubbles_Transform = engine::ObjectRef(&board);
  setter.Bubble_Set_Transform = engine::ObjectRef(&holder);
  setter.DropingBubble_Set_Transform = engine::ObjectRef(&dropping);

  GameObject& shootObj = Child(root, "GamePlay_ShootManager");
  auto& shoot = shootObj.AddComponent<GamePlay_ShootManager>();
  shoot.ShootStartPos_Transform = engine::ObjectRef(&readySlot);
  shoot.ShootReadyPos_Transform = engine::ObjectRef(&nextSlot);
  shoot.Rotation_Pos = engine::ObjectRef(&pivot);
  swap.GetComponent<engine::UIControl>()->onPress.Add([&shoot] { shoot.Changing_Bubble_Down(); });
  swap.GetComponent<engine::UIControl>()->onRelease.Add([&shoot] { shoot.Changing_Bubble_Up(); });
  // The balls left, beside the cannon's base.
  GameObject& ballCount = Child(area, "Ball_Count_Text", {0.62f, kCannonY - 0.45f, -8});
  auto& ballText = ballCount.AddComponent<engine::TextRenderer>("", 0.3f, engine::Color{1, 0.97f, 0.85f, 1});
  ballText.SetBold(true);
  shoot.Ball_Count_Text = &ballText;

  GameObject& destroyObj = Child(root, "GamePlay_DestroyBubble");
  auto& destroy = destroyObj.AddComponent<GamePlay_DestroyBubble>();
  destroy.mBubbleSetter = &setter;
  destroy.Obstacle_Set = engine::ObjectRef(area.transform().Find("Obstacle_Set") ? &area.transform().Find("Obstacle_Set")->gameObject() : nullptr);
  GameObject& finderObj = Child(root, "GamePlay_SameBubbleFinder");
  destroy.gamePlay_SameBubbleFinder = &finderObj.AddComponent<GamePlay_SameBubbleFinder>();
}

void AddBoardSteps() {
  if (!GamePlayScene::HasStep("board.templates"))
    GamePlayScene::AddStep("board.templates", 100, [](GameObject&) { BoardTemplates::Register(); });
  if (!GamePlayScene::HasStep("board.layout")) GamePlayScene::AddStep("board.layout", 200, BuildLayout);
  PotSceneSteps::Add();
  SpringPhysicsManager::AddSceneStep();
  ObstacleTemplates::Install();
  StageSceneSteps::Add();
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
  const auto& game = GamePlayDatas::JSONGameRootData().game;
  bool hasRecord = game && GamePlay_GameClearManager::IsGameMode(game->controller);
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
