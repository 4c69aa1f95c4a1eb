#include "board/BoardTemplates.h"

#include <string>

#include "board/Bubble.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/Bee_Bubble.h"
#include "stage/Boss_Collect.h"

using engine::GameObject;
using engine::Vec3;
using engine::World;
using engine::Pool;

namespace {

// A bubble object: kinematic trigger of radius BoardTemplates::kBoardRadius at scale 0.65, its picture,
// its marker picture and the fireball aura.
GameObject& BuildBubble(World& w, const std::string& name, const std::string& sprite) {
  GameObject& root = w.CreateObject(name);
  root.transform().SetLocalScale({0.65f, 0.65f, 1});
  auto& body = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  auto& col = root.AddComponent<engine::CircleCollider2D>(BoardTemplates::kBoardRadius);
  col.SetIsTrigger(true);
  auto& bubble = root.AddComponent<Bubble>();
  GameObject& img = BoardTemplates::AddPicture(root, "BubbleImg", sprite, {0, 0, -0.05f});
  GameObject& marker = BoardTemplates::AddPicture(root, "Obstacle_Img", "", {0, 0, -0.07f});
  marker.SetActive(false);
  GameObject& aura = w.CreateObject("FireBall", &root);
  GameObject& glow = w.CreateObject("FireBall_Aura", &aura);
  GameObject& lit = BoardTemplates::AddPicture(glow, "Eff_Fireball_gl", "Eff_Fireball_gl", {0, 0, -0.2f}, 1.6f);
  lit.SetActive(false);
  bubble.mTransform = &root.transform();
  bubble.BubbleImg = img.GetComponent<engine::SpriteRenderer>();
  bubble.obstacle_Img = marker.GetComponent<engine::SpriteRenderer>();
  bubble.mCircleCollider2D = &col;
  bubble.Bubble_rigidbody2D = &body;
  bubble.FireBall_Transform = &aura;
  bubble.templateSprite = sprite;
  return root;
}

// A honey chip: a bubble at scale 1 whose hexagon covers its ring of six cells, with its four faces.
// Its collider is a bubble's board collider (radius 0.4), the radius every reclaimed bubble is given
// back, so a chip is the same on its first use and on every later one.
GameObject& BuildHoneyChip(World& w) {
  GameObject& root = BuildBubble(w, "HoneyChip", "HoneyChip");
  root.transform().SetLocalScale({1, 1, 1});
  Bubble& b = *root.GetComponent<Bubble>();
  b.BubbleImg->transform().SetLocalScale({2.6f, 2.6f, 1});
  GameObject** faces[] = {&b.Honeychip_Green, &b.Honeychip_Purple, &b.Honeychip_Red, &b.Honeychip_Yellow};
  const char* names[] = {"Honeychip_Green", "Honeychip_Purple", "Honeychip_Red", "Honeychip_Yellow"};
  for (int i = 0; i < 4; ++i) {
    GameObject& face = w.CreateObject(names[i], &root);
    face.transform().SetLocalPosition({0, 0, -0.1f});
    face.AddComponent<engine::SpriteRenderer>(names[i]);
    face.SetActive(false);
    *faces[i] = &face;
  }
  return root;
}

// A honeycomb of a boss stage: a physical piece the size of a cell resting among the bubbles.
GameObject& BuildBossCollect(World& w) {
  GameObject& root = w.CreateObject("Boss_Collect");
  root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  root.AddComponent<engine::CircleCollider2D>(BoardTemplates::kCellRadius);
  GameObject& img = w.CreateObject("Boss_Collect_Img", &root);
  img.transform().SetLocalPosition({0, 0, -0.05f});
  img.AddComponent<engine::SpriteRenderer>("HoneyChip");
  root.AddComponent<Boss_Collect>();
  return root;
}

// An object drawn on a bubble: one picture.
Pool::Factory Picture(std::string name, std::string sprite) {
  return [name, sprite](World& w) -> GameObject& {
    GameObject& root = w.CreateObject(name);
    BoardTemplates::AddPicture(root, sprite, sprite);
    return root;
  };
}

// A dot of the aim line: a small picture of its colour.
Pool::Factory AimDot(std::string name) {
  return [name](World& w) -> GameObject& {
    GameObject& root = w.CreateObject(name);
    root.AddComponent<engine::SpriteRenderer>(name);
    return root;
  };
}

// An effect: one picture of its own name on the root.
Pool::Factory Effect(std::string name) {
  return [name](World& w) -> GameObject& {
    GameObject& root = w.CreateObject(name);
    root.AddComponent<engine::SpriteRenderer>(name);
    return root;
  };
}

GameObject& BuildTornado(World& w) {
  GameObject& root = w.CreateObject("Obstacle_Tornado");
  for (const char* state : {"Eff_tornado_creation", "Eff_tornado_stop", "Eff_tornado_absorb"})
    BoardTemplates::AddPicture(root, state, state).SetActive(false);
  return root;
}

}  // namespace

GameObject& BoardTemplates::AddPicture(GameObject& parent, std::string_view childName, std::string_view sprite,
                                       Vec3 localPos, float scale) {
  GameObject& pic = parent.world().CreateObject(std::string(childName), &parent);
  pic.transform().SetLocalPosition(localPos);
  pic.transform().SetLocalScale({kBubbleArtScale * scale, kBubbleArtScale * scale, 1});
  pic.AddComponent<engine::SpriteRenderer>(sprite);
  return pic;
}

void BoardTemplates::Register(Pool& pool) {
  auto add = [&pool](const std::string& name, Pool::Factory f) {
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(name, std::move(f));
  };
  const std::pair<const char*, const char*> bubbles[] = {{"Green_Bubble", "Bubble_Green"},
                                                         {"Purple_Bubble", "Bubble_Purple"},
                                                         {"Red_Bubble", "Bubble_Red"},
                                                         {"Yellow_Bubble", "Bubble_Yellow"},
                                                         {"Blue_Bubble", kColourlessSprite}};
  for (auto [name, sprite] : bubbles) {
    std::string n = name, s = sprite;
    add(n, [n, s](World& w) -> GameObject& { return BuildBubble(w, n, s); });
  }
  add("HoneyChip", BuildHoneyChip);
  add("Boss_Collect", BuildBossCollect);
  for (const char* bee : {"Obstacle_Honeybee", "Obstacle_Workbee", "Obstacle_Generalbee", "Obstacle_Honeybee_bubble",
                          "Obstacle_Workbee_bubble", "Obstacle_General_bubble"})
    add(bee, Picture(bee, bee));
  // The goal-flight bees carry the flight itself.
  for (const char* bee : {"Obstacle_Honeybee_re", "Obstacle_Workbee_re", "Obstacle_Generalbee_re"}) {
    Pool::Factory picture = Picture(bee, bee);
    add(bee, [picture](World& w) -> GameObject& {
      GameObject& root = picture(w);
      root.AddComponent<Bee_Bubble>();
      return root;
    });
  }
  for (const char* sparkle : {"Eff_Collect_A_1", "Eff_Collect_A_2", "Eff_Collect_A_3"})
    add(sparkle, Effect(sparkle));
  add("Obstacle_Spike", Picture("Obstacle_Spike", "Obstacle_Spike"));
  add("Obstacle_Tornado", BuildTornado);
  // The larva's, spider's and web's effects, and the boss queen's.
  for (const char* fx : {"Eff_Larva", "Eff_Larva_disappear", "Eff_Spider_ball", "Eff_Boss_Gauge", "Eff_Queen_Attack"})
    add(fx, Effect(fx));
  // The queen's projectiles: the bubble of the target's new colour, the insect icon as its first child.
  for (const char* shot : {"Attack_Bubble_Green", "Attack_Bubble_Purple", "Attack_Bubble_Red", "Attack_Bubble_Yellow"}) {
    std::string n = shot;
    add(n, [n](World& w) -> GameObject& {
      GameObject& root = w.CreateObject(n);
      GameObject& icon = w.CreateObject("Attack_Icon", &root);
      icon.transform().SetLocalPosition({0, 0, -0.05f});
      icon.transform().SetLocalScale({0.6f, 0.6f, 1});
      icon.AddComponent<engine::SpriteRenderer>("");
      root.AddComponent<engine::SpriteRenderer>(n);
      return root;
    });
  }
  for (const char* dot : {"Aim_B", "Aim_G", "Aim_P", "Aim_R", "Aim_Y", "Aim_FireBall", "Aim_RainBow", "Aim_None"})
    add(dot, AimDot(dot));
}

void BoardTemplates::Register() { Register(engine::Pools::Get(Bubble::kPoolName)); }
