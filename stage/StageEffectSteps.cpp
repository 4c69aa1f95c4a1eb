/*
 * Creates the objects used when a stage ends, namely a wall, a banner and the texts over the pots,
 * and leaves them inactive. They are placed under "GameScale" where that exists, and references to
 * them are then stored in the GamePlay_EffectManager. That manager has to exist before this step
 * runs, otherwise the objects are built but stay unconnected.
 */
#include "stage/StageEffectSteps.h"

#include <string>
#include <vector>

#include "board/GamePlayScene.h"
#include "board/PotSceneSteps.h"
#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/TextRenderer.h"
#include "stage/GamePlay_EffectManager.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

using scene::Child;

// Half the play area's width, and the top of the view (world units).
constexpr float kHalfWidth = 3.2f;
constexpr float kViewTop = 4.8f;
// The texts over the pots rise from their parent's local heights 0.63 to 1.44: the parent sits below
// the pots' rims.
constexpr float kTextBaseY = PotSceneSteps::kPotTop - 0.6f;

// The start height 0.63 is local to the text set. With the set at the pot top minus 0.6, a text
// begins 0.03 above the pot top, and 1.44 would put it 0.84 above.
GameObject& Text(GameObject& parent, const std::string& name, const char* words, float x) {
  GameObject& o = Child(parent, name, {x, 0.63f, -110});
  auto& t = o.AddComponent<engine::TextRenderer>(words, 0.3f);
  t.SetAlignment(engine::TextAlignment::Center);
  o.SetActive(false);
  return o;
}

void BuildEndObjects(GameObject& root) {
  engine::Transform* areaT = root.transform().Find("GameScale");
  // Without a "GameScale" child the objects go directly under the root, so the step still
  // completes.
  GameObject& area = areaT ? areaT->gameObject() : root;
  engine::Transform* fxT = root.transform().Find("GamePlay_EffectManager");
  GamePlay_EffectManager* fx = fxT ? fxT->gameObject().GetComponent<GamePlay_EffectManager>() : nullptr;

  // The wall keeps the fired bonus balls on the screen: both sides and the top.
  GameObject& wall = Child(area, "Endless_Wall", {0, 0, 0});
  // An open line of four points: up the left side, across the top at 4.8 and down the right side.
  // There is no segment between the first and last point, so balls can still drop into the pots.
  wall.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{
      {-kHalfWidth, PotSceneSteps::kPotTop}, {-kHalfWidth, kViewTop}, {kHalfWidth, kViewTop}, {kHalfWidth, PotSceneSteps::kPotTop}});
  wall.SetActive(false);

  GameObject& banner = Child(area, "Bonus_BubbleTime", {0, 0, -150});
  banner.AddComponent<engine::TextRenderer>("Bonus Time!", 0.6f).SetAlignment(engine::TextAlignment::Center);
  banner.SetActive(false);

  GameObject& texts = Child(area, "Pot_Text_Set", {0, kTextBaseY, 0});
  const char* bonusWords[5] = {"x2", "x3", "", "x3", "x2"};
  const char* potWords[5] = {"Good", "Great", "Excellent", "Great", "Good"};
  GameObject* bonus[5] = {};
  GameObject* pots[5] = {};
  for (int i = 0; i < 5; ++i) {
    const float x = PotSceneSteps::kPotX[i];
    // The middle pot, index 2, gets a score text but no bonus text, so bonus[2] stays null. Names
    // count from 1, which is why the bonus names skip "_3".
    if (i != 2) bonus[i] = &Text(texts, "Bonus_Combo_" + std::to_string(i + 1), bonusWords[i], x);
    pots[i] = &Text(texts, "Pot_Score_" + std::to_string(i + 1), potWords[i], x);
  }
  if (!fx) return;
  fx->Endless_Wall = engine::ObjectRef(&wall);
  fx->Bonus_BubbleTime = engine::ObjectRef(&banner);
  // Slots are numbered from 1 and the array from 0: Bonus_Combo_4 takes bonus[3], the text made at
  // the fourth pot's x.
  fx->Bonus_Combo_1 = engine::ObjectRef(bonus[0]);
  fx->Bonus_Combo_2 = engine::ObjectRef(bonus[1]);
  fx->Bonus_Combo_4 = engine::ObjectRef(bonus[3]);
  fx->Bonus_Combo_5 = engine::ObjectRef(bonus[4]);
  engine::ObjectRef* potSlots[5] = {&fx->Pot_Score_1, &fx->Pot_Score_2, &fx->Pot_Score_3, &fx->Pot_Score_4,
                                    &fx->Pot_Score_5};
  for (int i = 0; i < 5; ++i) *potSlots[i] = engine::ObjectRef(pots[i]);
}

}  // namespace

void StageEffectSteps::Add() {
  // The step name is the key that keeps a second Add from building a second set.
  if (!GamePlayScene::HasStep("stage.effects.objects"))
    GamePlayScene::AddStep("stage.effects.objects", 320, BuildEndObjects);
}
