/*
 * Builds the pooled objects of the insect family and registers their factories by template name. A
 * factory creates a root object, adds the obstacle component and hangs one hidden child picture
 * per state on the root, storing a handle to each child in the component, which later switches
 * states through those handles. The insects other than the spider go through Insect<T>, which adds
 * a body picture and then runs that insect's states function; crystals, ice, smoke and the spider
 * have their own builders. Install hooks Register into the build of the play scene.
 */
#include "obstacles/ObstacleTemplates.h"

#include "obstacles/QueenAnimation_Manager.h"

#include <functional>
#include <string>

#include "board/BoardTemplates.h"
#include "board/GamePlayScene.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "obstacles/Obstacle_Ant.h"
#include "obstacles/Obstacle_Beetle.h"
#include "obstacles/Obstacle_Butterfly.h"
#include "obstacles/Obstacle_Cicada.h"
#include "obstacles/Obstacle_Crystal.h"
#include "obstacles/Obstacle_DragonFly.h"
#include "obstacles/Obstacle_DungBeetle.h"
#include "obstacles/Obstacle_FireFly.h"
#include "obstacles/Obstacle_Fly.h"
#include "obstacles/Obstacle_Flybug.h"
#include "obstacles/Obstacle_Ice.h"
#include "obstacles/Obstacle_InsectBug.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"
#include "obstacles/Obstacle_Moth.h"
#include "obstacles/Obstacle_Scorpion.h"
#include "obstacles/Obstacle_Smoke.h"
#include "obstacles/Obstacle_Spider.h"
#include "obstacles/Obstacle_StinkBug.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Pool;
using engine::World;

namespace {

// A state object: one picture, hidden until its overlay shows it.
ObjectRef State(GameObject& root, const char* name, const std::string& sprite, float alpha = 1.0f) {
  GameObject& o = BoardTemplates::AddPicture(root, name, sprite);
  // Alpha lets one sprite stand for several states: the ladybug uses 0.6 to appear, 1 to stay and
  // 0.35 to disappear. At 1 the colour that AddPicture gave is left alone.
  if (alpha < 1.0f) o.GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, alpha});
  // All states start hidden so that the component alone decides which one is seen; a state left
  // active here would be drawn along with the one it shows.
  o.SetActive(false);
  return ObjectRef(&o);
}

// Both names are captured by value because the factory runs after this call has returned. The
// template name is also the sprite of the idle and change states; the destroy state alone uses
// `burst`.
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

// The three ice states share one sprite and differ in alpha: 1 idle, 0.6 appearing, 0.35 breaking.
// With nothing to capture, a plain function serves as the factory.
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

// An insect: its component on the root and a picture of its own name, then its states (set up by `states`).
template <class T>
Pool::Factory Insect(std::string name, std::function<void(GameObject&, T&, const std::string&)> states = {}) {
  return [name, states](World& w) -> GameObject& {
    GameObject& root = w.CreateObject(name);
    T& insect = root.AddComponent<T>();
    // Must be added before the states function runs, because StatesOnly looks this child up by its
    // exact name, for example "Obstacle_Ant_Img".
    BoardTemplates::AddPicture(root, name + "_Img", name);
    // Calling an empty std::function throws, so an insect given no states function skips this and
    // keeps just its body picture.
    if (states) states(root, insect, name);
    return root;
  };
}

// An insect drawn by its states alone: the body picture the factory adds is switched off.
void StatesOnly(GameObject& root, const std::string& n) {
  // The child is switched off, not removed; left on, it would be drawn together with whichever
  // state is showing. A root without such a child is left as it is.
  if (engine::Transform* img = root.transform().Find(n + "_Img")) img->gameObject().SetActive(false);
}

void LadybugStates(GameObject& root, Obstacle_Ladybug& c, const std::string& n) {
  c.Appear_Anim = State(root, "Appear_Anim", n, 0.6f);
  c.Stay_Anim = State(root, "Stay_Anim", n);
  c.Out_Anim = State(root, "Out_Anim", n, 0.5f);
  c.DisAppear_Anim = State(root, "DisAppear_Anim", n, 0.35f);
}

void MosquitoStates(GameObject& root, Obstacle_Mosquito& c, const std::string& n) {
  c.Appear_Anim = State(root, "Appear_Anim", n, 0.6f);
  c.Out_Anim = State(root, "Out_Anim", n, 0.5f);
  c.DisAppear_Anim = State(root, "DisAppear_Anim", n, 0.35f);
  // The order of this table ties each digit to its field: index 3 makes the child "Mosquito_3"
  // with the sprite "Number_3" and stores it in Mosquito_3. The loop bound must equal the number
  // of entries, or the loop would run past the array.
  engine::ObjectRef* numbers[] = {&c.Mosquito_0, &c.Mosquito_1, &c.Mosquito_2, &c.Mosquito_3, &c.Mosquito_4};
  for (int i = 0; i < 5; ++i) *numbers[i] = State(root, ("Mosquito_" + std::to_string(i)).c_str(), "Number_" + std::to_string(i));
}

void MiteStates(GameObject& root, Obstacle_Mite& c, const std::string& n) {
  c.Out_Anim = State(root, "Out_Anim", n, 0.5f);
  // Digits 0 to 6 in field order. One more digit needs a new field, a new entry here and a loop
  // bound of 8.
  engine::ObjectRef* numbers[] = {&c.Mite_0, &c.Mite_1, &c.Mite_2, &c.Mite_3, &c.Mite_4, &c.Mite_5, &c.Mite_6};
  // The temporary string with the child's name lives until the end of the statement, so its
  // c_str() stays valid during the State call.
  for (int i = 0; i < 7; ++i) *numbers[i] = State(root, ("Mite_" + std::to_string(i)).c_str(), "Number_" + std::to_string(i));
}

void FireFlyStates(GameObject& root, Obstacle_FireFly& c, const std::string& n) {
  c.Appear_Anim = State(root, "Appear_Anim", n, 0.6f);
  // The four change states borrow the pop-effect sprites, so each field must be paired with the
  // letter of its own colour. Appear and disappear use the insect's own sprite.
  c.Change_Green_Anim = State(root, "Change_Green_Anim", "Eff_Bubble_G");
  c.Change_Purple_Anim = State(root, "Change_Purple_Anim", "Eff_Bubble_P");
  c.Change_Yellow_Anim = State(root, "Change_Yellow_Anim", "Eff_Bubble_Y");
  c.Change_Red_Anim = State(root, "Change_Red_Anim", "Eff_Bubble_R");
  c.DisAppear_Anim = State(root, "DisAppear_Anim", n, 0.35f);
}

void FlyStates(GameObject& root, Obstacle_Fly& c, const std::string& n) {
  // A fixed trigger that follows the insect: the shot's kinematic body meets it as a trigger contact.
  c.mCircleCollider2D = &root.AddComponent<engine::CircleCollider2D>(Obstacle_Fly::kColliderRadius);
  // The circles made by EaterBody leave this flag alone and act as solid bodies; this one only has
  // to notice the shot.
  c.mCircleCollider2D->SetIsTrigger(true);
  c.Start_Anim = State(root, "Start_Anim", n);
  c.Kill_Anim = State(root, "Kill_Anim", n, 0.5f);
  c.Hit_Anim = State(root, "Hit_Anim", n, 0.35f);
}

void DragonFlyStates(GameObject& root, Obstacle_DragonFly& c, const std::string& n) {
  // A fixed trigger that follows the insect: the shot's kinematic body meets it as a trigger contact.
  c.mCircleCollider2D = &root.AddComponent<engine::CircleCollider2D>(Obstacle_DragonFly::kColliderRadius);
  c.mCircleCollider2D->SetIsTrigger(true);
  // Start and move use the same sprite at full alpha, so going from one to the other changes the
  // active object but not the look.
  c.Start_Anim = State(root, "Start_Anim", n);
  c.Move_Anim = State(root, "Move_Anim", n);
  c.Kill_Anim = State(root, "Kill_Anim", n, 0.5f);
}

void StinkBugStates(GameObject& root, Obstacle_StinkBug& c, const std::string& n) {
  c.Start_Anim = State(root, "Start_Anim", n, 0.6f);
  c.Shoot_Anim = State(root, "Shoot_Anim", n);
  c.Gone_Anim = State(root, "Gone_Anim", n, 0.35f);
}

void InsectBugStates(GameObject& root, Obstacle_InsectBug& c, const std::string& n) {
  c.Anim_Start = State(root, "Anim_Start", n, 0.6f);
  c.Anim_Idle = State(root, "Anim_Idle", n);
  // Up and down look the same as idle, yet each needs its own object because the component holds a
  // separate handle for each state.
  c.Anim_Up = State(root, "Anim_Up", n);
  c.Anim_Down = State(root, "Anim_Down", n);
  c.Anim_Disappear = State(root, "Anim_Disappear", n, 0.35f);
  c.Anim_Die = State(root, "Anim_Die", n, 0.5f);
}

// ---- the states of the field insects (their animation objects, colliders and parts) ----

void ButterflyStates(GameObject& root, Obstacle_Butterfly& c, const std::string& n) {
  c.Appear_Anim = State(root, "Appear_Anim", n, 0.6f);
  c.Stay_Anim = State(root, "Stay_Anim", n);
}

void MothStates(GameObject& root, Obstacle_Moth& c, const std::string& n) {
  c.Appear_Anim = State(root, "Appear_Anim", n, 0.6f);
  c.DisAppear_Anim = State(root, "DisAppear_Anim", n, 0.35f);
  c.Stay_Anim = State(root, "Stay_Anim", n);
  c.Move_Anim = State(root, "Move_Anim", n);
}

void AntStates(GameObject& root, Obstacle_Ant& c, const std::string& n) {
  // The troop is drawn by its pairs alone, each ant at the place of the pot it carries.
  StatesOnly(root, n);
  // The helper captures by reference, so it must not be kept beyond this function. State has just
  // created the object, which is why r.get() is used without a null check.
  auto ant = [&](const char* name, float x, engine::Color tint) {
    ObjectRef r = State(root, name, n);
    r.get()->transform().SetLocalPosition({x, -4.2f, -3});
    // A negative x scale mirrors the sprite, so the right ant at x 2.6 faces the opposite way from
    // the left one at -2.6.
    if (x > 0) r.get()->transform().SetLocalScale({-1, 1, 1});
    r.get()->GetComponent<engine::SpriteRenderer>()->SetColor(tint);
    return r;
  };
  // This tint alone sets the purple pair apart; Obstacle_Ant shows that pair when the left pot
  // carries the purple sprite.
  const engine::Color purple{0.8f, 0.6f, 1.0f, 1};
  c.Ant_Left_normal = ant("Ant_Left_normal", -2.6f, engine::Color::White());
  c.Ant_Right_normal = ant("Ant_Right_normal", 2.6f, engine::Color::White());
  c.Ant_Left_purple = ant("Ant_Left_purple", -2.6f, purple);
  c.Ant_Right_purple = ant("Ant_Right_purple", 2.6f, purple);
}

// The solid body that meets falling bubbles: a circle on a kinematic body that moves with the insect.
void EaterBody(GameObject& root, float radius) {
  // Obstacle_Beetle::OnCollisionEnter2D depends on this body and circle. Being kinematic, the
  // insect is not pushed away by the bubbles that hit it.
  root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  root.AddComponent<engine::CircleCollider2D>(radius);
}

void BeetleStates(GameObject& root, Obstacle_Beetle& c, const std::string& n) {
  StatesOnly(root, n);
  c.Default_Anim = State(root, "Default_Anim", n);
  c.Start_Anim = State(root, "Start_Anim", n, 0.6f);
  c.Gone_Anim = State(root, "Gone_Anim", n, 0.35f);
  c.Hit_Anim = State(root, "Hit_Anim", n, 0.8f);
  // The radius sets how wide the insect catches: 0.45 gives a circle 0.9 across, against 0.7 for
  // the scorpion's 0.35.
  EaterBody(root, 0.45f);
}

void ScorpionStates(GameObject& root, Obstacle_Scorpion& c, const std::string& n) {
  StatesOnly(root, n);
  c.Default_Anim = State(root, "Default_Anim", n);
  c.Start_Anim = State(root, "Start_Anim", n, 0.6f);
  c.Kill_Anim = State(root, "Kill_Anim", n, 0.35f);
  c.Hit_Anim = State(root, "Hit_Anim", n, 0.8f);
  EaterBody(root, 0.35f);
}

void CicadaStates(GameObject& root, Obstacle_Cicada& c, const std::string& n) {
  // From here on nothing of the cicada is drawn until its component shows one of the states below.
  StatesOnly(root, n);
  c.Appear_Anim = State(root, "Appear_Anim", n, 0.6f);
  c.Stay_Anim = State(root, "Stay_Anim", n);
  c.Out_Anim = State(root, "Out_Anim", n, 0.5f);
  c.DisAppear_Anim = State(root, "DisAppear_Anim", n, 0.35f);
}

void FlybugStates(GameObject& root, Obstacle_Flybug& c, const std::string& n) {
  StatesOnly(root, n);
  c.Appear_Anim = State(root, "Appear_Anim", n, 0.6f);
  c.Stay_Anim = State(root, "Stay_Anim", n);
  c.DisAppear_Anim = State(root, "DisAppear_Anim", n, 0.35f);
}

// The dung objects are put over the shooter bubbles when they are shown, the splash where a shot lands.
void DungBeetleStates(GameObject& root, Obstacle_DungBeetle& c, const std::string& n) {
  StatesOnly(root, n);
  c.Appear_Anim = State(root, "Appear_Anim", n, 0.6f);
  c.Start_Anim = State(root, "Start_Anim", n, 0.8f);
  c.Idle_Anim = State(root, "Idle_Anim", n);
  c.Out_Anim = State(root, "Out_Anim", n, 0.5f);
  c.DisAppear_Anim = State(root, "DisAppear_Anim", n, 0.35f);
  // The ready and change objects share a sprite but are separate, so that each can cover its own
  // shooter bubble.
  c.ReadyBubble_Anim = State(root, "ReadyBubble_Anim", Obstacle_DungBeetle::kDungSprite);
  c.ChangeBubble_Anim = State(root, "ChangeBubble_Anim", Obstacle_DungBeetle::kDungSprite);
  c.Dung_Out = State(root, "Dung_Out", Obstacle_DungBeetle::kDungSprite, 0.7f);
}

// The spider's picture is in its states: the appear state is the one that drops.
GameObject& BuildSpider(World& w) {
  // Built without Insect, so no "_Img" child exists and there is nothing for StatesOnly to switch
  // off.
  GameObject& root = w.CreateObject("Obstacle_Spider");
  auto& spider = root.AddComponent<Obstacle_Spider>();
  spider.Appear_Anim = State(root, "Appear_Anim", "Obstacle_Spider");
  spider.OpenLine_Anim = State(root, "OpenLine_Anim", "Obstacle_Spider");
  spider.Default_Anim = State(root, "Default_Anim", "Obstacle_Spider");
  spider.Died_Anim = State(root, "Died_Anim", "Obstacle_Spider", 0.5f);
  // Only the appear state is moved to the drop height; the other three keep the position
  // AddPicture gave them.
  spider.Appear_Anim.get()->transform().SetLocalPosition({0, Obstacle_Spider::kDropHeight, 0});
  return root;
}

}  // namespace

void ObstacleTemplates::Register(Pool& pool) {
  auto add = [&pool](const std::string& name, Pool::Factory f) {
    // A name already registered keeps its factory, so when a rebuilt play scene runs Register
    // again on the same pool, this helper adds nothing.
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(name, std::move(f));
  };
  const char* letters[] = {"G", "P", "R", "Y"};
  // The same letter goes into both names: "P" gives the template "Obstacle_Crystal_P", whose
  // destroy state is drawn with "Eff_Bubble_P".
  for (const char* l : letters)
    add(std::string("Obstacle_Crystal_") + l, Crystal(std::string("Obstacle_Crystal_") + l, std::string("Eff_Bubble_") + l));
  add("Obstacle_Ice", BuildIce);
  add("Obstacle_Smoke", BuildSmoke);
  // The name is written twice and both must agree: the first is the key in the pool, the second
  // names the root object and chooses its sprite.
  add("Obstacle_Ladybug", Insect<Obstacle_Ladybug>("Obstacle_Ladybug", LadybugStates));
  add("Obstacle_Mosquito", Insect<Obstacle_Mosquito>("Obstacle_Mosquito", MosquitoStates));
  add("Obstacle_Mite", Insect<Obstacle_Mite>("Obstacle_Mite", MiteStates));
  add("Obstacle_FireFly", Insect<Obstacle_FireFly>("Obstacle_FireFly", FireFlyStates));
  add("Obstacle_Fly", Insect<Obstacle_Fly>("Obstacle_Fly", FlyStates));
  add("Obstacle_DragonFly", Insect<Obstacle_DragonFly>("Obstacle_DragonFly", DragonFlyStates));
  add("Obstacle_Beetle", Insect<Obstacle_Beetle>("Obstacle_Beetle", BeetleStates));
  add("Obstacle_Ant", Insect<Obstacle_Ant>("Obstacle_Ant", AntStates));
  add("Obstacle_Scorpion", Insect<Obstacle_Scorpion>("Obstacle_Scorpion", ScorpionStates));
  add("Obstacle_Flybug", Insect<Obstacle_Flybug>("Obstacle_Flybug", FlybugStates));
  add("Obstacle_Cicada", Insect<Obstacle_Cicada>("Obstacle_Cicada", CicadaStates));
  add("Obstacle_Butterfly", Insect<Obstacle_Butterfly>("Obstacle_Butterfly", ButterflyStates));
  add("Obstacle_Moth", Insect<Obstacle_Moth>("Obstacle_Moth", MothStates));
  add("Obstacle_StinkBug", Insect<Obstacle_StinkBug>("Obstacle_StinkBug", StinkBugStates));
  add("Obstacle_DungBeetle", Insect<Obstacle_DungBeetle>("Obstacle_DungBeetle", DungBeetleStates));
  add("Obstacle_InsectBug", Insect<Obstacle_InsectBug>("Obstacle_InsectBug", InsectBugStates));
  add("Obstacle_Spider", BuildSpider);
  // This call does not go through `add`, so the check for an existing name above does not cover
  // it.
  QueenAnimation_Manager::RegisterTemplate(pool);
}

void ObstacleTemplates::Install() {
  // The pool is looked up inside the step, when the scene is built, so Install itself touches no
  // pool.
  GamePlayScene::AddStep("obstacles.templates", 150,
                         [](GameObject&) { Register(engine::Pools::Get(Bubble::kPoolName)); });
}
