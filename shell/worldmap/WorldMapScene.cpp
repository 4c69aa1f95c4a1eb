#include "shell/worldmap/WorldMapScene.h"

#include <functional>
#include <string>

#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "framework/ads/BtnFreeHoney.h"
#include "framework/ads/NoadsIconVisible.h"
#include "framework/ads/ReplacementForBanner.h"
#include "shell/OptionGear.h"
#include "shell/Core.h"
#include "shell/TextHonetQty.h"
#include "shell/worldmap/DailyBonusChecker.h"
#include "shell/popups/PopupExit.h"
#include "shell/worldmap/EffectManager.h"
#include "shell/worldmap/MapCellView.h"
#include "shell/worldmap/MapRowCellView.h"
#include "shell/worldmap/MapScrollerController.h"
#include "shell/worldmap/WorldMap.h"
#include "shell/popups/Btn_Lives.h"
#include "shell/popups/Popup_Life_Store.h"
#include "shell/worldmap/TutorialManagerForWorldMap.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using engine::Vec3;
using scene::Child;

namespace {

// The screen in world units, and the bands of the map: the top bar, the list between the bars and the
// bottom strip.
constexpr float kScreenWidth = 6.4f;
constexpr float kScreenTop = 4.8f;
constexpr float kTopBarHeight = 1.0f;
constexpr float kBottomBarHeight = 0.7f;
constexpr float kListTop = kScreenTop - kTopBarHeight;
constexpr float kListBottom = -kScreenTop + kBottomBarHeight;
// The list's units are screen pixels.
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kListScale = 1.0f / kPixelsPerUnit;

// Depths: the backdrop behind the list, the bars in front of it, the gear in front of the bars.
constexpr float kBackdropZ = 20.0f;
constexpr float kListZ = 0.0f;
constexpr float kBarZ = -50.0f;

// A level button, in pixels: buttons 150 apart across the row, their parts in front of the button.
constexpr float kCellStep = 150.0f;
constexpr float kButtonSize = 128.0f;
constexpr Vec2 kButtonTouch{140.0f, 160.0f};
constexpr float kIconSize = 50.0f;
constexpr Vec3 kIconPos{40.0f, -40.0f, -0.2f};
constexpr Vec2 kStarSize{100.0f, 42.0f};
constexpr Vec3 kStarPos{0.0f, 58.0f, -0.3f};
constexpr float kLabelSize = 46.0f;
constexpr engine::Color kLabelColour{0.32f, 0.17f, 0.04f, 1};

GameObject& Picture(GameObject& parent, const std::string& name, const char* sprite, Vec3 localPos, Vec2 size) {
  GameObject& o = Child(parent, name, localPos);
  o.AddComponent<engine::SpriteRenderer>(sprite).SetDrawSize(size);
  return o;
}

// One level button inside its MapRowCellView.
void BuildLevelButton(GameObject& cell, MapRowCellView& view) {
  GameObject& continer = Child(cell, "continer");
  GameObject& btn = Picture(continer, std::string(MapRowCellView::kButtonPrefix) + "0", "Btn_Level", {0, 0, -0.1f},
                            {kButtonSize, kButtonSize});
  GameObject& normal = Picture(btn, "Img_Normal", "Img_Level_Normal", {0, 0, -0.1f}, {kButtonSize, kButtonSize});
  GameObject& boss = Picture(btn, "Img_Boss", "Img_Level_Boss", {0, 0, -0.1f}, {kButtonSize, kButtonSize});
  // The goal icons: collect bees, fill beehives, boss queen, drop into pots, honey chips.
  const char* icons[] = {"Bee", "Honey", "Queen", "wb2m_ingame_pot", "HoneyChip"};
  ObjectRef* iconFields[] = {&view.imgIcon1, &view.imgIcon2, &view.imgIcon3, &view.imgIcon4, &view.imgIcon5};
  for (int i = 0; i < 5; ++i)
    *iconFields[i] = ObjectRef(&Picture(btn, "Img_Icon" + std::to_string(i + 1), icons[i], kIconPos, {kIconSize, kIconSize}));
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "Img_Star_" + std::to_string(k);
    const std::string sprite = "Img_Level_Star_" + std::to_string(k);
    view.goStar[static_cast<size_t>(k - 1)] = ObjectRef(&Picture(btn, name, sprite.c_str(), kStarPos, kStarSize));
  }
  auto& label = Child(btn, "Label", {0, 0, -0.4f}).AddComponent<engine::TextRenderer>("0", kLabelSize, kLabelColour);
  label.SetBold(true);
  btn.AddComponent<engine::UIControl>(kButtonTouch);
  auto& button = btn.AddComponent<engine::Button>();

  view.continer = ObjectRef(&continer);
  view.btnPlay = engine::Ref<engine::Button>(&button);
  view.textLevel = engine::Ref<engine::TextRenderer>(&label);
  view.imgNormal = ObjectRef(&normal);
  view.imgBoss = ObjectRef(&boss);
}

// The top bar's left end, in world units from the bar's centre: the honey counter (an icon and the
// count) and, next to it, the free-honey button with the ads-on marker at its upper right.
constexpr Vec3 kHoneyIconPos{-2.85f, 0, -10};
constexpr float kHoneyIconSize = 0.5f;
constexpr Vec3 kHoneyTextPos{-2.1f, 0, -10};
constexpr float kHoneyTextSize = 0.36f;
constexpr Vec3 kFreeHoneyPos{-1.1f, 0, -10};
constexpr float kFreeHoneySize = 0.6f;
constexpr Vec3 kAdsOnPos{-0.72f, 0.26f, -12};
constexpr Vec2 kAdsOnSize{0.32f, 0.2f};
// The honey coins: how many can fly at once, their size and the size of their markers.
constexpr int kHoneyCoins = 5;
constexpr float kCoinSize = 0.3f;
constexpr float kCoinMarkerSize = 0.6f;

// The honey counter, the free-honey button and the ads-on marker on the top bar.
GameObject& BuildHoneyCounter(GameObject& top) {
  Picture(top, "Img_Honey", "Honey", kHoneyIconPos, {kHoneyIconSize, kHoneyIconSize});
  GameObject& text = Child(top, "Text_Honey", kHoneyTextPos);
  text.AddComponent<engine::TextRenderer>("0", kHoneyTextSize, engine::Color::White()).SetBold(true);
  text.AddComponent<TextHonetQty>();

  GameObject& btn = Picture(top, "Btn_FreeHoney", "Btn_FreeHoney", kFreeHoneyPos, {kFreeHoneySize, kFreeHoneySize});
  btn.AddComponent<engine::UIControl>(Vec2{kFreeHoneySize, kFreeHoneySize});
  btn.AddComponent<engine::Button>();
  btn.AddComponent<BtnFreeHoney>();
  GameObject& adsOn = Picture(top, "Img_Ads_On", "Img_Ads_On", kAdsOnPos, kAdsOnSize);
  btn.AddComponent<NoadsIconVisible>().goTarget = ObjectRef(&adsOn);
  return text;
}

// The coins that fly to the honey counter, each with a marker at its start and one on arrival; the
// coins wait off the screen.
void BuildHoneyEffect(GameObject& root, GameObject& counter) {
  GameObject& holder = Child(root, "EffectManager");
  auto& effects = holder.AddComponent<EffectManager>();
  for (int i = 0; i < kHoneyCoins; ++i) {
    const std::string n = std::to_string(i);
    GameObject& coin = Picture(holder, "Eff_HoneyCoin_" + n, "Honey", {}, {kCoinSize, kCoinSize});
    coin.transform().SetPosition(EffectManager::kOffScreenStart);
    GameObject& start = Picture(holder, "Eff_Honey_Start_" + n, "Eff_Honey_Start", {}, {kCoinMarkerSize, kCoinMarkerSize});
    GameObject& end = Picture(holder, "Eff_Honey_End_" + n, "Eff_Honey_End", {}, {kCoinMarkerSize, kCoinMarkerSize});
    effects.honeyEffect.emplace_back(&coin);
    effects.honeyEffectStart.emplace_back(&start);
    effects.honeyEffectEnd.emplace_back(&end);
  }
  effects.honeyEnd = ObjectRef(&counter);
}

// A bar in front of the list that takes the touches landing on it.
GameObject& Bar(GameObject& root, const char* name, const char* sprite, float centreY, float height) {
  GameObject& bar = Picture(root, name, sprite, {0, centreY, kBarZ}, {kScreenWidth, height});
  bar.AddComponent<engine::UIControl>(Vec2{kScreenWidth, height});
  return bar;
}

// The heart (lives store) and "+" (honey store) on the top bar, the friends and pet buttons on the
// bottom bar with the hint overlays they open, and the hints' manager with its templates.
constexpr Vec3 kLivesPos{0.45f, 0, -10};
constexpr float kLivesSize = 0.7f;
constexpr Vec3 kHoneyAddPos{-1.58f, -0.02f, -11};
constexpr float kHoneyAddSize = 0.34f;
constexpr Vec3 kFriendsPos{-2.45f, 0, -1};
constexpr Vec3 kPetPos{-1.15f, 0, -1};
constexpr Vec2 kBottomButton{1.2f, 0.56f};

GameObject& TouchPicture(GameObject& parent, const char* name, const char* sprite, Vec3 at, Vec2 size,
                         std::function<void()> click) {
  GameObject& o = Picture(parent, name, sprite, at, size);
  o.AddComponent<engine::UIControl>(size).onClick.Add(std::move(click));
  o.AddComponent<engine::Button>();
  return o;
}

void BuildLivesAndHints(GameObject& root) {
  root.world().CreateObject("TutorialManagerForWorldMap", &root).AddComponent<TutorialManagerForWorldMap>();
  TutorialManagerForWorldMap::RegisterTemplates();
  engine::Transform* top = root.transform().Find("Top_Bar");
  engine::Transform* bottom = root.transform().Find("Bottom_Controls");
  if (top) {
    TouchPicture(top->gameObject(), "Btn_Lives", "Heart", kLivesPos, {kLivesSize, kLivesSize},
                 [] { Popup_Life_Store::Open(); });
    GameObject& add = Picture(top->gameObject(), "Btn_Honey_Add", "Btn_Honey_Add", kHoneyAddPos,
                              {kHoneyAddSize, kHoneyAddSize});
    auto& handler = add.AddComponent<Btn_Honey_Add>();
    add.AddComponent<engine::UIControl>(Vec2{kHoneyAddSize, kHoneyAddSize}).onClick.Add([&handler] { handler.OnClick(); });
    add.AddComponent<engine::Button>();
  }
  if (bottom) {
    TouchPicture(bottom->gameObject(), "Btn_Friends", "Btn_Friends", kFriendsPos, kBottomButton, [] {
      if (auto* m = Core::tutorialManagerForWorldMap()) m->TurnOn_TutorialPet_1();
    });
    TouchPicture(bottom->gameObject(), "Btn_Pet", "Btn_Pet", kPetPos, kBottomButton, [] {
      if (auto* m = Core::tutorialManagerForWorldMap()) m->TurnOn_TutorialPet_2();
    });
  }
}

}  // namespace

void WorldMapScene::Register() { engine::Scenes::Register(kName, Build); }

GameObject& WorldMapScene::BuildMapCellView(engine::World& world) {
  GameObject& row = world.CreateObject(kRowTemplate);
  row.SetActive(false);
  auto& cells = row.AddComponent<MapCellView>();
  const int perRow = 4;
  for (int i = 0; i < perRow; ++i) {
    GameObject& cell = Child(row, "MapRowCellView_" + std::to_string(i), {kCellStep * (i - (perRow - 1) * 0.5f), 0, 0});
    auto& view = cell.AddComponent<MapRowCellView>();
    BuildLevelButton(cell, view);
    cells._rowCellViews.emplace_back(&view);
  }
  return row;
}

void WorldMapScene::Build(GameObject& root) {
  root.AddComponent<WorldMap>();
  Child(root, "MainCamera2d", {0, 0, -1000}).AddComponent<engine::Camera>();
  Picture(root, "Img_Map_Background", "Background/WorldMap", {0, 0, kBackdropZ}, {kScreenWidth, 2 * kScreenTop});

  // The grid between the bars, in pixel units.
  GameObject& list = Child(root, "Scroller", {0, (kListTop + kListBottom) * 0.5f, kListZ});
  list.transform().SetLocalScale({kListScale, kListScale, 1});
  auto& view = list.AddComponent<engine::ListView>(
      Vec2{kScreenWidth * kPixelsPerUnit, (kListTop - kListBottom) * kPixelsPerUnit});
  view.RegisterCellTemplate(kRowTemplate, [](engine::World& w) -> GameObject& { return BuildMapCellView(w); });
  auto& controller = list.AddComponent<MapScrollerController>();
  controller.scroller = engine::Ref<engine::ListView>(&view);
  controller.cellViewPrefab = kRowTemplate;

  GameObject& top = Bar(root, "Top_Bar", "Img_WorldMap_TopBar", kScreenTop - kTopBarHeight * 0.5f, kTopBarHeight);
  const float bottomY = -kScreenTop + kBottomBarHeight * 0.5f;
  Bar(root, "Bottom_Bar", "Img_WorldMap_BottomBar", bottomY, kBottomBarHeight);
  // The bottom bar's controls, in front of the bar: lifted clear of the banner while one shows at the
  // bottom of the screen (the bar's strip itself stays).
  Child(root, "Bottom_Controls", {0, bottomY, kBarZ - 10}).AddComponent<Advertisement::Msg::ReplacementForBanner>();
  GameObject& counter = BuildHoneyCounter(top);
  BuildHoneyEffect(root, counter);
  // The gear at the right end of the top bar; its buttons fan out downwards over the grid.
  OptionGear::Build(top, {kScreenWidth * 0.5f - 0.4f, 0, -10}, OptionGear::Screen::WorldMap);
  DailyBonusChecker::Build(root);
  BuildLivesAndHints(root);
  popup_exit::Build(root);
}
