/*
 * Drives the boss queen's display: her animation, the five-lamp gauge and the icon of her attack.
 * Force_Start sets all three to their starting state, and afterwards SetGauge, SetAnimation and
 * SetAttackMode each change one of them. An attack returns to the default animation through a
 * routine that checks whether the stage has ended. RegisterTemplate gives the pool the builder
 * that creates the object tree and fills the references these methods use.
 */
#include "obstacles/QueenAnimation_Manager.h"

#include <string>

#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using QT = Queen::Queen_AnimType;

void Show(ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
bool Shown(ObjectRef& o) {
  GameObject* g = o.get();
  return g && g->activeSelf();
}
bool Ended() {
  return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS ||
         GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_FAILED;
}

// Makes a child of `root` whose name is also its sprite's name, so renaming a part changes its
// picture as well.
ObjectRef Part(engine::World& w, GameObject& root, const std::string& name, engine::Vec3 at, bool shown) {
  GameObject& o = w.CreateObject(name, &root);
  o.transform().SetLocalPosition(at);
  o.AddComponent<engine::SpriteRenderer>(name);
  o.SetActive(shown);
  return ObjectRef(&o);
}

}  // namespace

const char* QueenAnimation_Manager::AttackIconName(int mode) {
  static const char* const kIcons[] = {
      "Bubble_character_01_Fly",       "Bubble_character_02_RhinoBeetle", "Bubble_character_03_Ant",
      "Bubble_character_04_Scolpion",  "Bubble_character_05_Ceterpillar", "Bubble_character_06_FlyBug",
      "Bubble_character_07_Spider",    "Bubble_character_08_LadyBug",     "Bubble_character_09_Cicada",
      "Bubble_character_10_ButterFly", "Bubble_character_11_Mosquito",    "Bubble_character_12_FireFly",
      "Bubble_character_13_StinkBug",  "Bubble_character_14_Moth",        "Bubble_character_15_DungBeetle",
      "Bubble_character_16_Mite",      "Bubble_character_17_Stickbug",    "Bubble_character_18_Dragonfly",
      "Bubble_character_18_Dragonfly",
  };
  // Modes count from 1 and the table from 0: mode 1 reads entry 0, and modes 18 and 19 read the
  // last two entries, which are the same.
  return mode >= 1 && mode <= 19 ? kIcons[mode - 1] : "";
}

ObjectRef* QueenAnimation_Manager::Lamp(int i) {
  ObjectRef* lamps[] = {&Gauge_1, &Gauge_2, &Gauge_3, &Gauge_4, &Gauge_5};
  // `i` runs from 1 to 5 and is not checked here; SetGauge's loop keeps to that range.
  return lamps[i - 1];
}
ObjectRef* QueenAnimation_Manager::Aurora(int i) {
  ObjectRef* lights[] = {&Aurora_1, &Aurora_2, &Aurora_3, &Aurora_4, &Aurora_5};
  return lights[i - 1];
}

void QueenAnimation_Manager::Force_Start() {
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  CurrentQueenAnimType = QT::Default;
  SetAnimation(QT::Default);
  GaugeCount = 0;
  SetAttackMode();
  SetGauge(0);
}

void QueenAnimation_Manager::SetGauge(int count) {
  GaugeCount = count;
  // The count is already stored at this point, but the lamps stay as they were: after 3, a count
  // of 7 still shows three lamps.
  if (count < 0 || count > 5) return;
  for (int i = 1; i <= 5; ++i) {
    // A count of 3 lights lamps 1, 2 and 3 and the aurora of lamp 3 alone; 0 turns everything off.
    Show(*Lamp(i), i <= count);
    Show(*Aurora(i), i == count);
  }
}

void QueenAnimation_Manager::SetAnimation(QT type) {
  Show(Anim_Default, false);
  Show(Anim_Success, false);
  Show(Anim_Fail, false);
  Show(Anim_Attack, false);
  switch (type) {
    case QT::Default: Show(Anim_Default, true); break;
    case QT::Success: Show(Anim_Success, true); break;
    case QT::Fail: Show(Anim_Fail, true); break;
    case QT::Attack:
      AudioPlay_Manager::InGame_Play_Queen_Swing();
      Show(Anim_Attack, true);
      // Set here because the attack returns before the common assignment at the end.
      CurrentQueenAnimType = QT::Attack;
      StartRoutine("ReturnToDefault", ReturnToDefault());
      return;
    default: return;
  }
  CurrentQueenAnimType = type;
}

engine::Routine QueenAnimation_Manager::ReturnToDefault() {
  co_await engine::NextFrame();
  Show(Anim_Default, false);
  Show(Anim_Success, false);
  Show(Anim_Fail, false);
  // If another animation has replaced the attack within the first frame, there is no second to
  // wait for.
  if (Shown(Anim_Attack)) {
    co_await engine::Seconds(1.0);
    Show(Anim_Attack, false);
  }
  // Once the stage is decided the queen keeps the success or fail it shows.
  if (Ended()) co_return;
  Show(Anim_Default, true);
  CurrentQueenAnimType = QT::Default;
}

void QueenAnimation_Manager::SetAttackMode() {
  engine::SpriteRenderer* icon = Attack_Mode_Img.get();
  GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  // Without a clear manager the mode counts as 0, which hides the icon.
  const int mode = clear ? clear->BossAttack_Mode : 0;
  // Brings back an icon that an earlier mode 0 had hidden.
  if (icon) icon->SetEnabled(true);
  AttackMode = mode;
  if (mode == 0) {
    if (icon) icon->SetEnabled(false);
  } else if (mode >= 1 && mode <= 19 && icon) {
    icon->SetSprite(AttackIconName(mode));
  }
}

void QueenAnimation_Manager::RegisterTemplate(engine::Pool& pool) {
  // Keeps the template to one registration when the pool is set up again.
  if (pool.HasTemplate(kTemplate)) return;
  pool.RegisterTemplate(kTemplate, [](engine::World& w) -> GameObject& {
    GameObject& root = w.CreateObject(kTemplate);
    auto& q = root.AddComponent<QueenAnimation_Manager>();
    // The one animation part that starts shown, in step with CurrentQueenAnimType's initial
    // Default.
    q.Anim_Default = Part(w, root, "Queen_Default", {0, 0, 0}, true);
    q.Anim_Success = Part(w, root, "Queen_Success", {0, 0, 0}, false);
    q.Anim_Fail = Part(w, root, "Queen_Fail", {0, 0, 0}, false);
    q.Anim_Attack = Part(w, root, "Queen_Attack", {0, 0, 0}, false);
    ObjectRef* lamps[] = {&q.Gauge_1, &q.Gauge_2, &q.Gauge_3, &q.Gauge_4, &q.Gauge_5};
    ObjectRef* lights[] = {&q.Aurora_1, &q.Aurora_2, &q.Aurora_3, &q.Aurora_4, &q.Aurora_5};
    for (int i = 0; i < 5; ++i) {
      // Centres the row: x runs from -0.5 for the first lamp to 0.5 for the fifth in steps of
      // 0.25. Each aurora shares its lamp's x and y but has a depth of its own.
      const engine::Vec3 at{-0.5f + 0.25f * static_cast<float>(i), -0.75f, -0.1f};
      *lamps[i] = Part(w, root, "Queen_Gauge_" + std::to_string(i + 1), at, false);
      *lights[i] = Part(w, root, "Queen_Aurora_" + std::to_string(i + 1), {at.x, at.y, -0.2f}, false);
    }
    GameObject& icon = w.CreateObject("Attack_Mode_Img", &root);
    icon.transform().SetLocalPosition({0.55f, 0.55f, -0.1f});
    icon.transform().SetLocalScale({0.5f, 0.5f, 1});
    q.Attack_Mode_Img = engine::Ref<engine::SpriteRenderer>(&icon.AddComponent<engine::SpriteRenderer>(""));
    return root;
  });
}
