#include "stage/ItemSceneSteps.h"

#include <string>

#include "board/GamePlayScene.h"
#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "stage/GamePlay_EffectManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/Item_Setting.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

namespace {

using scene::Child;
using scene::Under;

// The buttons stand right of the cannon (0, -3.55) in two rows, clear of the board above them, the
// character on the left and the pots along y -4.5.
constexpr float kUpperRowY = -2.55f;
constexpr float kLowerRowY = -3.45f;
// The buttons stand at world z -320 under a holder at -300: a tutorial raises one to -450, in front of
// its dimmer, and counts it as raised while its local z is below -100.
constexpr float kPortZ = -300;
constexpr float kButtonZ = -20;
constexpr float kButtonSize = 0.75f;
constexpr float kIconSize = 0.55f;
// In front of the board's bubbles (z 0) and behind the hammer's raised targets (z -25).
constexpr float kDarkLayerZ = -20;

GameObject& Picture(GameObject& parent, const std::string& name, const char* sprite, Vec3 localPos, float size) {
  GameObject& o = Child(parent, name, localPos);
  o.AddComponent<engine::SpriteRenderer>(sprite).SetDrawSize({size, size});
  return o;
}

struct ButtonArt {
  const char* name;
  const char* booster;
  const char* icon;
  float x, y;
  void (GamePlay_ItemManager::*use)();
  engine::Ref<engine::TextRenderer> GamePlay_ItemManager::*count;
  ObjectRef GamePlay_ItemManager::*badge;
  ObjectRef GamePlay_EffectManager::*port;
};

void BuildBoosters(GameObject& root) {
  // The portrait HUD: shown in portrait, and the tutorials point at its buttons only while it shows.
  GameObject* portrait = Under(root, "Portrait_UI");
  if (!portrait) portrait = &Child(root, "Portrait_UI", {0, 0, 0});
  if (auto* main = root.GetComponent<GamePlay_Main>()) main->Portrait_UI = ObjectRef(portrait);
  GameObject* bottom = Under(*portrait, "Bottom_UI");
  if (!bottom) bottom = &Child(*portrait, "Bottom_UI", {0, 0, 0});
  GameObject& port = Child(*bottom, "Item_Port_Set", {0, 0, kPortZ});

  GameObject* itemsObj = Under(root, "GamePlay_ItemManager");
  GamePlay_ItemManager* items = itemsObj ? itemsObj->GetComponent<GamePlay_ItemManager>() : nullptr;
  GameObject* fxObj = Under(root, "GamePlay_EffectManager");
  GamePlay_EffectManager* fx = fxObj ? fxObj->GetComponent<GamePlay_EffectManager>() : nullptr;
  const engine::Ref<GamePlay_ItemManager> manager(items);

  const ButtonArt buttons[] = {
      {"Item_Rainbow", "Rainbow", "Item_Rainbow", 1.0f, kUpperRowY, &GamePlay_ItemManager::UseItem_Rainbow,
       &GamePlay_ItemManager::txt_RainbowCount_Port, &GamePlay_ItemManager::Add_Rainbow_Port,
       &GamePlay_EffectManager::Item_Ranbow_BT_Port},
      {"Item_LongGuide", "LongGuide", "Item_LongGuide", 1.85f, kUpperRowY, &GamePlay_ItemManager::UseItem_LongGuide,
       &GamePlay_ItemManager::txt_LongGuideCount_Port, &GamePlay_ItemManager::Add_LongGuide_Port,
       &GamePlay_EffectManager::Item_LongGuide_BT_Port},
      {"Item_Hammer", "Hammer", "Item_Hammer", 2.7f, kUpperRowY, &GamePlay_ItemManager::UseItem_Hammer,
       &GamePlay_ItemManager::txt_HammerCount_Port, &GamePlay_ItemManager::Add_Hammer_Port,
       &GamePlay_EffectManager::Item_Hammer_BT_Port},
      {"Item_Swatter", "Swatter", "Item_Swatter", 1.425f, kLowerRowY, &GamePlay_ItemManager::UseItem_Swatter,
       &GamePlay_ItemManager::txt_SwatterCount_Port, &GamePlay_ItemManager::Add_Swatter_Port,
       &GamePlay_EffectManager::Item_Swatter_BT_Port},
      {"Item_Fireball", "Fireball", "Item_Fireball", 2.275f, kLowerRowY, &GamePlay_ItemManager::UseItem_Fireball,
       &GamePlay_ItemManager::txt_FireballCount_Port, &GamePlay_ItemManager::Add_Fireball_Port,
       &GamePlay_EffectManager::Item_FireBall_BT_Port},
  };
  for (const ButtonArt& b : buttons) {
    GameObject& button = Picture(port, b.name, "Img_Item_Slot", {b.x, b.y, kButtonZ}, kButtonSize);
    Picture(button, "Img_Icon", b.icon, {0, 0, -0.1f}, kIconSize);
    // The count and the badge sit on the lower right of the socket; the lock starts behind it.
    GameObject& number = Child(button, "Text_Number", {0.12f, -0.28f, -1});
    auto& text = number.AddComponent<engine::TextRenderer>("", 0.18f, engine::Color{0.35f, 0.2f, 0.05f, 1});
    text.SetBold(true);
    GameObject& add = Picture(button, "Text_Add", "Img_Item_Add", {0.26f, -0.26f, -1}, 0.3f);
    GameObject& lock = Picture(button, "Lock_Img", "Img_Item_Lock", {0, 0, 1}, 0.5f);
    auto& view = button.AddComponent<Item_Setting>();
    view.Text_Number = ObjectRef(&number);
    view.Text_Add = ObjectRef(&add);
    view.Lock_Img = ObjectRef(&lock);

    auto& control = button.AddComponent<engine::UIControl>();
    control.SetCircle(kButtonSize / 2);
    auto use = b.use;
    control.onClick.Add([manager, use] {
      if (GamePlay_ItemManager* m = manager.get()) (m->*use)();
    });

    if (items) {
      items->*b.count = engine::Ref<engine::TextRenderer>(&text);
      items->*b.badge = ObjectRef(&add);
    }
    if (fx) fx->*b.port = ObjectRef(&button);
  }

  GameObject& dark = Picture(root, "Hammer_BlackBG", "Img_Popup_Blind", {0, 0, kDarkLayerZ}, 1);
  dark.GetComponent<engine::SpriteRenderer>()->SetDrawSize({6.4f, 9.6f});
  dark.SetActive(false);

  if (items) {
    items->Item_Port_Set = ObjectRef(&port);
    items->Hammer_BlackBG = ObjectRef(&dark);
    items->Obstacle_Set = ObjectRef(Under(root, "GameScale/Obstacle_Set"));
  }
}

}  // namespace

void ItemSceneSteps::Add() {
  if (!GamePlayScene::HasStep("stage.items")) GamePlayScene::AddStep("stage.items", 330, BuildBoosters);
}
