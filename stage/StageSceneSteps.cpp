/*
 * Gathers the stage's builder steps behind one call and supplies the step that creates the stage
 * controller and its managers. Add only registers the steps; BuildManagers runs when the scene is
 * built. By then the objects under "GameScale" should stand, because it finds them by path and
 * hands them to the components.
 */
#include "stage/StageSceneSteps.h"

#include <string>

#include "board/GamePlayScene.h"
#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/GameScale.h"
#include "stage/ItemSceneSteps.h"
#include "stage/StageEndSteps.h"
#include "stage/StageHudSteps.h"
#include "stage/CharacterSteps.h"
#include "stage/StageEffectSteps.h"
#include "stage/TutorialTemplate.h"
#include "stage/PlayScreenSteps.h"

using engine::GameObject;

namespace {

using scene::Under;

void BuildManagers(GameObject& root) {
  engine::World& w = root.world();
  auto& main = root.AddComponent<GamePlay_Main>();
  main.DropingBubbles_Transform = engine::ObjectRef(Under(root, "GameScale/DropingBubble_Set"));

  auto& clear = w.CreateObject("GamePlay_GameClearManager", &root).AddComponent<GamePlay_GameClearManager>();
  // The two arrays are matched by position: the object called names[i] goes into blockers[i], so a
  // change to one needs the same change in the other. For i = 2 the path is
  // "GameScale/Bubble_Set/TopBlocker_2".
  engine::ObjectRef* blockers[] = {&clear.TopBlocker,   &clear.TopBlocker_1, &clear.TopBlocker_2,
                                   &clear.TopBlocker_3, &clear.TopBlocker_4, &clear.TopBlocker_5};
  const char* names[] = {"TopBlocker", "TopBlocker_1", "TopBlocker_2", "TopBlocker_3", "TopBlocker_4", "TopBlocker_5"};
  for (int i = 0; i < 6; ++i)
    *blockers[i] = engine::ObjectRef(Under(root, (std::string("GameScale/Bubble_Set/") + names[i]).c_str()));
  w.CreateObject("GamePlay_ComboManager", &root).AddComponent<GamePlay_ComboManager>();
  w.CreateObject("GamePlay_EffectManager", &root).AddComponent<GamePlay_EffectManager>();
  w.CreateObject("GamePlay_ItemManager", &root).AddComponent<GamePlay_ItemManager>();
  w.CreateObject("GamePlay_ScoreManager", &root).AddComponent<GamePlay_ScoreManager>();

  // Without "GameScale" no scaler is added. The two lines are looked up below that object, not
  // below the root.
  if (GameObject* area = Under(root, "GameScale")) {
    auto& scale = area->AddComponent<GameScale>();
    scale.TopLine_Transform = engine::ObjectRef(Under(*area, "TopLine"));
    scale.BottomLine_Transform = engine::ObjectRef(Under(*area, "BottomLine"));
  }
}

}  // namespace

void StageSceneSteps::Add() {
  GamePlay_EffectManager::AddTemplateStep();
  StageHudSteps::Add();
  StageEndSteps::Add();
  CharacterSteps::Add();
  StageEffectSteps::Add();
  TutorialTemplate::AddTemplateStep();
  PlayScreenSteps::Add();
  ItemSceneSteps::Add();
  // The order number decides when this runs, not its place in this list: 300 comes before the HUD
  // step at 320, which fills fields of these managers.
  if (!GamePlayScene::HasStep("stage.managers")) GamePlayScene::AddStep("stage.managers", 300, BuildManagers);
}
