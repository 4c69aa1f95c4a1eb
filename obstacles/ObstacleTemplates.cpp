#include "obstacles/ObstacleTemplates.h"

#include "obstacles/QueenAnimation_Manager.h"

#include <string>

#include "board/BoardTemplates.h"
#include "board/GamePlayScene.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "obstacles/Obstacle_Crystal.h"
#include "obstacles/Obstacle_FireFly.h"
#include "obstacles/Obstacle_Ice.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "obstacles/Obstacle_Smoke.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Pool;
using engine::World;

namespace {

// A state object: one picture, hidden until its overlay shows it.
ObjectRef State(GameObject& root, const char* name, const std::string& sprite, float alpha = 1.0f) {
  GameObject& o = BoardTemplates::AddPicture(root, name, sprite);
  if (alpha < 1.0f) o.GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, alpha});
  o.SetActive(false);
  return ObjectRef(&o);
}

Pool::Factory Crystal(std::string name, std::string burst) {
  return [name, burst](World& w) -> GameObject& {
    GameObject& root = w.CreateObject(name);
    auto& c = root.AddComponent<Obstacle_Crystal>();
    c.Idle_Anim = State(root, "Idle_Anim", name);
    c.Change_Anim = State(root, "Change_Anim", name, 0.5f);
    c.Destroy_Anim = State(root, "Destroy_Anim", burst);
    return root;
  };
}

GameObject& BuildIce(World& w) {
  GameObject& root = w.CreateObject("Obstacle_Ice");
  auto& ice = root.AddComponent<Obstacle_Ice>();
  ice.Idle_Anim = State(root, "Idle_Anim", "Obstacle_Ice");
  ice.Appear_Anim = State(root, "Appear_Anim", "Obstacle_Ice", 0.6f);
  ice.Break_Anim = State(root, "Break_Anim", "Obstacle_Ice", 0.35f);
  return root;
}

GameObject& BuildSmoke(World& w) {
  GameObject& root = w.CreateObject("Obstacle_Smoke");
  auto& smoke = root.AddComponent<Obstacle_Smoke>();
  smoke.Idle_Anim = State(root, "Idle_Anim", "Obstacle_Smoke");
  smoke.Destroy_Anim = State(root, "Destroy_Anim", "Obstacle_Smoke", 0.5f);
  return root;
}

template <class Rider>
Pool::Factory RiderTemplate(std::string name) {
  return [name](World& w) -> GameObject& {
    GameObject& root = w.CreateObject(name);
    root.AddComponent<Rider>();
    GameObject& pic = w.CreateObject(name + "_Img", &root);
    pic.AddComponent<engine::SpriteRenderer>(name);
    return root;
  };
}

}  // namespace

void ObstacleTemplates::Register(Pool& pool) {
  auto add = [&pool](const std::string& name, Pool::Factory f) {
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(name, std::move(f));
  };
  const char* letters[] = {"G", "P", "R", "Y"};
  for (const char* l : letters)
    add(std::string("Obstacle_Crystal_") + l, Crystal(std::string("Obstacle_Crystal_") + l, std::string("Eff_Bubble_") + l));
  add("Obstacle_Ice", BuildIce);
  add("Obstacle_Smoke", BuildSmoke);
  add("Obstacle_Ladybug", RiderTemplate<Obstacle_Ladybug>("Obstacle_Ladybug"));
  add("Obstacle_Mosquito", RiderTemplate<Obstacle_Mosquito>("Obstacle_Mosquito"));
  add("Obstacle_Mite", RiderTemplate<Obstacle_Mite>("Obstacle_Mite"));
  add("Obstacle_FireFly", RiderTemplate<Obstacle_FireFly>("Obstacle_FireFly"));
  QueenAnimation_Manager::RegisterTemplate(pool);
}

void ObstacleTemplates::Install() {
  GamePlayScene::AddStep("obstacles.templates", 150,
                         [](GameObject&) { Register(engine::Pools::Get(Bubble::kPoolName)); });
}
