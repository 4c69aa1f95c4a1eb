#include "board/PotSceneSteps.h"

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/GamePlayScene.h"
#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/PotCover_Collision.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

using scene::Child;

constexpr float kPotWidth = 1.28f;
constexpr float kPotHeight = 0.5f;
// The outer pots reach to the side rails, just past the screen's edges, so that a bubble of the last
// column falls into one.
constexpr float kOuterReach = 0.15f;
constexpr float kAcornRadius = 0.15f;
// The lids: one slope from the outer edge down towards the middle pot, the inner lid a little under
// the outer one where they overlap, so a bubble slides from one onto the next and off into an open pot.
// Each lid reaches past its pot's inner edge by more than a falling bubble's radius.
constexpr float kLidTopY = -3.8f;
constexpr float kLidSlope = 0.13f;
constexpr float kLidStep = 0.02f;
constexpr float kOuterLidEnd = 1.75f;   // |x| where the lid of pot 1 or 5 ends
constexpr float kInnerLidStart = 1.92f;  // |x| where the lid of pot 2 or 4 starts
constexpr float kInnerLidEnd = 0.45f;
constexpr float kEdgeX = 3.2f + kOuterReach;
// Top of the side rails that keep a bubble thrown sideways by an acorn in the pot row.
constexpr float kRailTopY = -2.6f;

GameObject& Picture(GameObject& parent, const std::string& name, const char* sprite, Vec3 localPos, Vec3 scale,
                    engine::Color color = engine::Color::White()) {
  GameObject& pic = Child(parent, name, localPos);
  pic.transform().SetLocalScale(scale);
  pic.AddComponent<engine::SpriteRenderer>(sprite, color);
  return pic;
}

// The lid line's height at world |x| (measured from the outer edge).
float LidY(float absX) { return kLidTopY - kLidSlope * (kEdgeX - absX); }

// A pot cover over pot `pot` (1, 2, 4, 5): a sloped solid lid with its two pictures and the
// PotCover_Collision that flashes them, and its opening object beside it.
void AddCover(GameObject& row, int pot, bool target) {
  const float side = pot < 3 ? -1.0f : 1.0f;
  const bool outer = pot == 1 || pot == 5;
  const float fromAbs = outer ? kEdgeX : kInnerLidStart;
  const float toAbs = outer ? kOuterLidEnd : kInnerLidEnd;
  const float drop = outer ? 0.0f : kLidStep;
  const float midAbs = (fromAbs + toAbs) / 2;
  const float midY = LidY(midAbs) - drop;
  const std::string name = "Pot_Cover_" + std::to_string(pot) + (target ? "_P" : "");
  GameObject& cover = Child(row, name, {side * midAbs, midY, 1});
  auto& lid = cover.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{
      {side * (fromAbs - midAbs), LidY(fromAbs) - drop - midY}, {side * (toAbs - midAbs), LidY(toAbs) - drop - midY}});
  lid.SetFriction(0);
  auto& flash = cover.AddComponent<PotCover_Collision>();
  const engine::Color tint = target ? engine::Color{0.8f, 0.6f, 1.0f, 1} : engine::Color::White();
  const float width = fromAbs - toAbs;
  GameObject& normal = Picture(cover, "Default_PotCover", "Pot_Cover", {0, 0, 0}, {width / kPotWidth, 0.6f, 1}, tint);
  GameObject& hit = Picture(cover, "Collision_PotCover", "Pot_Cover", {0, 0, -0.01f}, {width / kPotWidth, 0.6f, 1},
                            engine::Color{1.0f, 0.9f, 0.5f, 1});
  hit.SetActive(false);
  flash.Default_PotCover = engine::ObjectRef(&normal);
  flash.Collision_PotCover = engine::ObjectRef(&hit);
  cover.SetActive(false);
  GameObject& opening = Picture(row, name + "_disappear", "Eff_acorn_disappear", {side * midAbs, midY, 0.5f},
                                {1, 1, 1});
  opening.SetActive(false);
}

void BuildPotRow(GameObject& root) {
  engine::Transform* areaT = root.transform().Find("GameScale");
  GameObject& area = areaT ? areaT->gameObject() : root;
  GameObject& row = Child(area, "Pot_Set", {0, 0, 0});

  for (int i = 0; i < 5; ++i) {
    float width = kPotWidth + (i == 0 || i == 4 ? kOuterReach : 0.0f);
    float x = PotSceneSteps::kPotX[i] + (i == 0 ? -kOuterReach / 2 : i == 4 ? kOuterReach / 2 : 0.0f);
    GameObject& pot = Child(row, "Hole_" + std::to_string(i + 1), {x, PotSceneSteps::kPotTop - kPotHeight / 2, 2});
    pot.AddComponent<engine::BoxCollider2D>(Vec2{width, kPotHeight}).SetIsTrigger(true);
    Picture(pot, "Pot_Img", "wb2m_ingame_pot", {0, 0, 0}, {1, 0.55f, 1});
  }

  for (int pot : {1, 2, 4, 5}) {
    GameObject& acorn = Child(row, "Bonus_" + std::to_string(pot),
                              {PotSceneSteps::kAcornX[pot - 1], PotSceneSteps::kAcornY, 0.5f});
    auto& col = acorn.AddComponent<engine::CircleCollider2D>(kAcornRadius);
    col.SetFriction(0);
    col.SetBounciness(0.3f);
    Picture(acorn, "Acorn_Img", "Acorn", {0, 0, 0}, {1, 1, 1});
    acorn.SetActive(false);
  }

  for (bool target : {false, true})
    for (int pot : {1, 2, 4, 5}) AddCover(row, pot, target);

  for (float side : {-1.0f, 1.0f}) {
    GameObject& rail = Child(row, side < 0 ? "Pot_Side_L" : "Pot_Side_R", {side * kEdgeX, 0, 0});
    rail.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{{0, kRailTopY}, {0, -4.85f}}).SetFriction(0);
  }

  // The ends of the scorpions' walk, a little above the outer pots.
  Child(row, "Scorpion_Pos_L", {PotSceneSteps::kPotX[0], PotSceneSteps::kPotTop + 0.1f, 0});
  Child(row, "Scorpion_Pos_R", {PotSceneSteps::kPotX[4], PotSceneSteps::kPotTop + 0.1f, 0});

  GameObject& floor = Child(row, "Bottom_Wall", {0, -4.85f, 0});
  floor.AddComponent<engine::EdgeCollider2D>(std::vector<Vec2>{{-kEdgeX - 0.4f, 0}, {kEdgeX + 0.4f, 0}});

  // Catching triggers below the floor and beside the screen, for a bubble thrown out of the pot row.
  GameObject& net = Child(row, "Emergency_Wall", {0, -5.4f, 0});
  net.AddComponent<engine::BoxCollider2D>(Vec2{9.0f, 0.6f}).SetIsTrigger(true);
  for (float side : {-1.0f, 1.0f}) {
    GameObject& wall = Child(row, side < 0 ? "Emergency_Wall_Left" : "Emergency_Wall_Right", {side * 4.1f, 0, 0});
    wall.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 12.0f}).SetIsTrigger(true);
  }
}

// The pop effects the pot row spawns, until the effects catalogue brings its own.
void RegisterEffects() {
  engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
  auto picture = [](const char* name) {
    return [name](engine::World& w) -> GameObject& {
      GameObject& o = w.CreateObject(name);
      o.AddComponent<engine::SpriteRenderer>(name);
      return o;
    };
  };
  if (!pool.HasTemplate("Eff_Combo")) pool.RegisterTemplate("Eff_Combo", picture("Eff_Combo"));
  engine::Pool& events = engine::Pools::Get("PoolManagerForEvent");
  if (!events.HasTemplate("Eff_acorn_disappear"))
    events.RegisterTemplate("Eff_acorn_disappear", picture("Eff_acorn_disappear"));
}

}  // namespace

void PotSceneSteps::Add() {
  if (!GamePlayScene::HasStep("board.pots.templates"))
    GamePlayScene::AddStep("board.pots.templates", 110, [](GameObject&) { RegisterEffects(); });
  if (!GamePlayScene::HasStep("board.pots")) GamePlayScene::AddStep("board.pots", 250, BuildPotRow);
}
