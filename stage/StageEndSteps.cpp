/*
 * Builds the in-game purchase popup: five booster pages with three offers each, the
 * five-more-bubbles page with its retry wheel, and the top bar. One InGame_PopupItem on the popup
 * object receives references to the pages, texts and bars, and button taps call back into it, into
 * the wheel or into a page's closer. The pages, the dimmer and the bar start inactive while the
 * popup object itself stays active. A separate, earlier step registers the pooled effect
 * templates.
 */
#include "stage/StageEndSteps.h"

#include <string>

#include "board/BoardTemplates.h"
#include "board/GamePlayScene.h"
#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/Popup_AD_RetrySpin.h"
#include "stage/InGame_PopupItem.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using engine::Vec3;

namespace {

using scene::Child;

// The popup stands in front of the booster buttons (world z -320) and behind the tutorials' dimmer
// (world z -400); its dimmer, at its back, takes every touch that misses the page.
constexpr float kPopupZ = -350;
// Also gives the top bar its start height: half of 9.6 puts its anchor at y 4.8.
constexpr Vec2 kScreen{6.4f, 9.6f};
constexpr Vec2 kPanel{5.4f, 6.0f};
constexpr engine::Color kInk{0.35f, 0.2f, 0.05f, 1};
constexpr engine::Color kWhiteInk{1, 1, 1, 1};

// A child's z is relative to its parent, and smaller is nearer the camera, so nested pictures use
// small negative values to be drawn over what they sit on.
GameObject& Picture(GameObject& parent, const std::string& name, const char* sprite, Vec3 localPos, Vec2 size) {
  GameObject& o = Child(parent, name, localPos);
  o.AddComponent<engine::SpriteRenderer>(sprite).SetDrawSize(size);
  return o;
}

engine::TextRenderer& Text(GameObject& parent, const std::string& name, Vec3 localPos, float size,
                           const std::string& text = "", engine::Color color = kInk) {
  auto& t = Child(parent, name, localPos).AddComponent<engine::TextRenderer>(text, size, color);
  t.SetBold(true);
  return t;
}

// A button picture that calls `click` when tapped.
template <class F>
GameObject& Button(GameObject& parent, const std::string& name, const char* sprite, Vec3 localPos, Vec2 size, F click) {
  // The touch area gets the picture's size, so the two cannot drift apart.
  GameObject& o = Picture(parent, name, sprite, localPos, size);
  o.AddComponent<engine::UIControl>(size).onClick.Add(click);
  return o;
}

// A page's close button at its top right corner.
void CloseButton(GameObject& page) {
  // Derived from the panel size: 5.4 / 2 - 0.3 = 2.4 and 6.0 / 2 - 0.3 = 2.7, which keeps the 0.6
  // wide picture just inside the corner. The circle radius of 0.3 below is half that width.
  GameObject& close = Child(page, "Btn_Close", {kPanel.x / 2 - 0.3f, kPanel.y / 2 - 0.3f, -0.2f});
  close.AddComponent<engine::SpriteRenderer>("Btn_Close").SetDrawSize({0.6f, 0.6f});
  auto& closer = close.AddComponent<InGame_PopupClose>();
  auto& control = close.AddComponent<engine::UIControl>();
  control.SetCircle(0.3f);
  // The closer and the control sit on the same object, so the captured reference belongs to the
  // object that raises the click.
  control.onClick.Add([&closer] { closer.ClosePopup(); });
}

// The page is returned inactive, and the caller adds its content afterwards. At local z -1 it
// stands in front of the dimmer, which is at local z 5.
GameObject& PagePanel(GameObject& popup, const std::string& name, const std::string& title) {
  GameObject& page = Child(popup, name, {0, -0.2f, -1});
  page.AddComponent<engine::SpriteRenderer>("Popup_Ingame_item").SetDrawSize(kPanel);
  Picture(page, "Title_Bar", "Panel_Ingame_item_Title", {0, kPanel.y / 2 - 0.45f, -0.1f}, {3.6f, 0.7f});
  Text(page, "Title", {0, kPanel.y / 2 - 0.45f, -0.2f}, 0.32f, title, kWhiteInk);
  page.SetActive(false);
  return page;
}

// One booster page: three offer slots, each a slot object holding its count text and sale tag and its
// buy button with the plain price and the sale box.
struct BoosterPage {
  const char* page;
  const char* title;
  const char* icon;
  // These two member pointers select the booster's page reference and its slot texts inside
  // InGame_PopupItem, so one builder serves the five boosters.
  ObjectRef InGame_PopupItem::*field;
  InGame_PopupItem::Slots InGame_PopupItem::*slots;
};

void BuildBoosterPage(GameObject& popup, InGame_PopupItem& item, const BoosterPage& b) {
  GameObject& page = PagePanel(popup, b.page, b.title);
  InGame_PopupItem::Slots& slots = item.*b.slots;
  // Row k is bought through the k-th method, so the order here must match the rows from top to
  // bottom.
  void (InGame_PopupItem::*buy[3])() = {&InGame_PopupItem::Buy_Item_Type1, &InGame_PopupItem::Buy_Item_Type2,
                                        &InGame_PopupItem::Buy_Item_Type3};
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    // The rows stand at y 1.3, -0.25 and -1.8. A step of 1.55 with a height of 1.4 leaves a gap of
    // 0.15 between them.
    GameObject& slot = Picture(page, "Item_Slot_" + n, "Panel_Ingame_item_Slot", {0, 1.3f - 1.55f * k, -0.1f}, {4.8f, 1.4f});
    Picture(slot, "Icon", b.icon, {-1.75f, 0, -0.1f}, {0.9f, 0.9f});
    // Must stay a direct child of the slot: the screen dump takes this text's parent as the slot
    // and looks for "SaleTag" beneath it.
    slots.itemcount[k] = &Text(slot, "Text_Count", {-0.6f, 0, -0.1f}, 0.3f);
    GameObject& tag = Picture(slot, "SaleTag", "SaleTag", {-2.05f, 0.45f, -0.2f}, {0.72f, 0.4f});
    Text(tag, "Text", {0.06f, 0, -0.1f}, 0.14f, "SALE", kWhiteInk);
    tag.SetActive(false);

    // The method pointer is copied into the lambda, because `buy` and `k` are gone by the time a
    // tap arrives; `item` is held by reference and sits on the popup above this button.
    auto click = [&item, f = buy[k]] { (item.*f)(); };
    GameObject& button = Button(slot, "Btn_Buy_" + n, "Btn_Buy", {1.3f, 0, -0.1f}, {1.9f, 0.8f}, click);
    Picture(button, "Honey", "Honey", {-0.55f, 0.02f, -0.1f}, {0.45f, 0.45f});
    slots.Honeycount[k] = &Text(button, "Text_Price", {0.2f, 0.02f, -0.1f}, 0.28f, "", kWhiteInk);
    // The sale box shares the plain price's x of 0.2 and nearly its height, so the two would
    // overlap if both showed text. It starts hidden, with the sale price low and the normal price
    // above it.
    GameObject& sale = Child(button, "Sale_Box", {0.2f, 0, -0.1f});
    Text(sale, "Text_Sale", {0, -0.08f, 0}, 0.28f, "", kWhiteInk);
    Text(sale, "Text_Normal", {0, 0.2f, 0}, 0.16f, "", {0.3f, 0.35f, 0.2f, 1});
    // The strike has the normal price's y of 0.2 and is 0.05 nearer the camera, so it crosses that
    // text out.
    Picture(sale, "Strike", "UI_Square", {0, 0.2f, -0.05f}, {0.5f, 0.03f})
        .GetComponent<engine::SpriteRenderer>()
        ->SetColor({0.8f, 0.1f, 0.1f, 1});
    sale.SetActive(false);
    slots.Honeycount_SaleRoot[k] = ObjectRef(&sale);
  }
  CloseButton(page);
  // The page is published to the popup once its slots are filled.
  item.*b.field = ObjectRef(&page);
}

// The retry wheel ("RetrySpin") on the five-more page: the wheel with its pointer and the pointer's
// effect, the free-spin note and the countdown under the spin button, and the reward window with one
// picture per reward type. The spin button's three faces start its spins; the page's close button is
// the wheel's (off while a spin runs).
void BuildRetryWheel(GameObject& page, GameObject& spinButton, InGame_PopupFailed& faces) {
  // Unlike the page, the wheel's root stays active, so it appears together with the page.
  GameObject& root = Child(page, "RetrySpin", {0, 0, -0.1f});
  auto& wheel = root.AddComponent<Popup_AD_RetrySpin>();
  GameObject& disc = Picture(root, "Wheel", "RetrySpin_Wheel", {-1.75f, 1.2f, 0}, {1.6f, 1.6f});
  wheel.goWheelObject = ObjectRef(&disc);
  GameObject& pin = Picture(root, "Pin", "RetrySpin_Pin", {-1.75f, 2.05f, -0.1f}, {0.3f, 0.4f});
  wheel.goPin = ObjectRef(&pin);
  // A child of the pin, so the effect follows whatever movement the pin makes.
  GameObject& effect = Picture(pin, "Pin_Effect", "Eff_RetrySpin_Pin", {0, 0, -0.05f}, {0.6f, 0.6f});
  effect.SetActive(false);
  wheel.goPinEffect = ObjectRef(&effect);

  engine::TextRenderer& note = Text(root, "Text_FreeSpin", {0, -2.65f, 0}, 0.18f, "Spin the wheel for free!");
  note.gameObject().SetActive(false);
  wheel.goFreeSpinText = ObjectRef(&note.gameObject());
  // Shares the free-spin note's place at y -2.65; showing both at once would print one over the
  // other.
  engine::TextRenderer& left = Text(root, "Text_FreeSpinTimeLeft", {0, -2.65f, 0}, 0.16f);
  left.gameObject().SetActive(false);
  wheel.textFreeSpinTimeLeft = &left;

  GameObject& rewards = Picture(root, "Rewards", "Panel_RetrySpin_Reward", {0, 0.3f, -0.5f}, {3.4f, 2.6f});
  Text(rewards, "Text_Title", {0, 0.85f, -0.1f}, 0.26f, "You got");
  const char* pictures[] = {"Plus_bubble5", "Eff_Plus15bubble", "Item_LongGuide", "Item_Rainbow", "Item_Hammer",
                            "Item_Fireball"};
  // goRewardList receives the pictures in the order of the array above, so reordering that array
  // changes which index shows which reward.
  for (const char* sprite : pictures) {
    GameObject& p = Picture(rewards, std::string("Reward_") + sprite, sprite, {0, -0.15f, -0.1f}, {1.4f, 1.4f});
    p.SetActive(false);
    wheel.goRewardList.emplace_back(&p);
  }
  rewards.SetActive(false);
  wheel.goRewards = ObjectRef(&rewards);

  // These copy the references already stored in `faces`, so the three faces must have been built
  // and assigned before this function runs.
  wheel.goFreeSpinButton = faces.goFreeSpinButton;
  wheel.goADSpinButton = faces.goADFreeSpinButton;
  wheel.goHoneySpinButton = faces.goHoneySpinButton;
  // Found by name on the page, so CloseButton must have run first; otherwise the wheel's reference
  // stays unset.
  if (engine::Transform* close = page.transform().Find("Btn_Close")) wheel.goCloseButton = ObjectRef(&close->gameObject());
  struct Click {
    const char* face;
    void (Popup_AD_RetrySpin::*run)();
  };
  const Click clicks[] = {{"Btn_FreeSpin", &Popup_AD_RetrySpin::OnClickFreeSpin},
                          {"Btn_ADSpin", &Popup_AD_RetrySpin::OnClickShowAD},
                          {"Btn_HoneySpin", &Popup_AD_RetrySpin::OnClickHoneySpin}};
  for (const Click& c : clicks) {
    engine::Transform* face = spinButton.transform().Find(c.face);
    // A face that is not found is skipped and gets no touch control, so these names have to match
    // the ones BuildFiveMorePage gives its faces.
    if (!face) continue;
    // The method pointer is copied out of the loop variable, which does not outlive this function.
    // The touch area of 2.4 by 0.8 equals the face's picture.
    face->gameObject().AddComponent<engine::UIControl>(Vec2{2.4f, 0.8f}).onClick.Add([&wheel, run = c.run] {
      (wheel.*run)();
    });
  }
}

// The five-more-bubbles page: its price on the buy button and the retry wheel's button with its three
// faces.
void BuildFiveMorePage(GameObject& popup, InGame_PopupItem& item) {
  GameObject& page = PagePanel(popup, "Popup_fail", "5 more bubbles?");
  Picture(page, "Icon", "Plus_bubble5", {0, 1.3f, -0.1f}, {1.6f, 1.6f});
  Text(page, "Text_Info", {0, 0.1f, -0.1f}, 0.24f, "Keep playing with 5 more bubbles!");

  GameObject& buy = Button(page, "Btn_Buy", "Btn_Buy", {0, -0.9f, -0.1f}, {2.4f, 0.9f}, [&item] { item.Buy_Item(); });
  Picture(buy, "Honey", "Honey", {-0.6f, 0.02f, -0.1f}, {0.5f, 0.5f});
  item.text5BubblesPrice = &Text(buy, "Text_Price", {0.25f, 0.02f, -0.1f}, 0.34f, "", kWhiteInk);

  GameObject& spin = Child(page, "Btn_RetrySpin", {0, -2.1f, -0.1f});
  // Holds the references to the three faces. The object has no picture or touch control of its
  // own; those are on the faces.
  auto& failed = spin.AddComponent<InGame_PopupFailed>();
  struct Face {
    const char* name;
    const char* sprite;
    const char* label;
    ObjectRef InGame_PopupFailed::*field;
  };
  const Face faces[] = {{"Btn_FreeSpin", "Btn_FreeSpin", "FREE SPIN", &InGame_PopupFailed::goFreeSpinButton},
                        {"Btn_ADSpin", "Btn_ADSpin", "AD SPIN", &InGame_PopupFailed::goADFreeSpinButton},
                        {"Btn_HoneySpin", "Btn_HoneySpin", "SPIN", &InGame_PopupFailed::goHoneySpinButton}};
  // The faces share one position and size, so they are meant to be shown one at a time; they start
  // inactive.
  for (const Face& f : faces) {
    GameObject& face = Picture(spin, f.name, f.sprite, {}, {2.4f, 0.8f});
    Text(face, "Text", {0, 0.02f, -0.1f}, 0.26f, f.label, kWhiteInk);
    face.SetActive(false);
    failed.*f.field = ObjectRef(&face);
  }
  // The order matters: the wheel looks up the close button on the page and copies the face
  // references, so both must exist before BuildRetryWheel.
  CloseButton(page);
  BuildRetryWheel(page, spin, failed);
  item.item_5Bubbles = ObjectRef(&page);
}

// The top bar: lives, honey and tokens, pinned to the top of the screen.
void BuildTopBar(GameObject& popup, InGame_PopupItem& item) {
  // The anchor stays active while the bar beneath it is switched. The bar hangs 0.35 below it:
  // with the anchor at y 4.8 the bar's centre is at 4.45 and its 0.6 height spans 4.15 to 4.75.
  GameObject& anchor = Child(popup, "Anchor_TopUI", {0, kScreen.y / 2, -2});
  anchor.AddComponent<engine::CameraAnchor>(engine::AnchorPoint::UpperCenter);
  GameObject& bar = Picture(anchor, "Top_Bar", "Panel_Ingame_item_TopBar", {0, -0.35f, 0}, {6.2f, 0.6f});
  Picture(bar, "Heart", "Heart", {-2.7f, 0, -0.1f}, {0.45f, 0.45f});
  // Stands at the heart picture's position but 0.1 nearer the camera, so the number of lives is
  // read on the heart.
  item.heart_count = &Text(bar, "Text_Heart", {-2.7f, 0, -0.2f}, 0.2f, "", kWhiteInk);
  item.heart_time = &Text(bar, "Text_Heart_Time", {-1.95f, 0, -0.1f}, 0.22f, "", kWhiteInk);
  Picture(bar, "Honey", "Honey", {-0.55f, 0, -0.1f}, {0.45f, 0.45f});
  item.honey_count = &Text(bar, "Text_Honey", {0.25f, 0, -0.1f}, 0.26f, "", kWhiteInk);
  GameObject& add = Picture(bar, "Honey_Add_Popup", "Btn_Honey_Add", {1.05f, 0, -0.1f}, {0.4f, 0.4f});
  Picture(bar, "Token", "Level_token", {1.85f, 0, -0.1f}, {0.45f, 0.45f});
  item.token_count = &Text(bar, "Text_Token", {2.5f, 0, -0.1f}, 0.26f, "", kWhiteInk);
  bar.SetActive(false);
  item.Anchor_TopUI = ObjectRef(&anchor);
  item.Top_Bar = ObjectRef(&bar);
  item.Honey_Add_Popup = ObjectRef(&add);
}

void BuildEndObjects(GameObject& root) {
  // The screen dump finds the popup component by this object name.
  GameObject& popup = Child(root, "Popup_Ingame_item", {0, 0, kPopupZ});
  auto& item = popup.AddComponent<InGame_PopupItem>();

  // Local z 5 puts the dimmer at world z -345, behind the pages at -351 yet in front of the
  // booster buttons at -320. Its control has no click handler: it absorbs touches and does not
  // close the popup.
  GameObject& blind = Picture(popup, "Balck_BG", "Img_Popup_Blind", {0, 0, 5}, kScreen);
  blind.AddComponent<engine::UIControl>(kScreen);
  blind.SetActive(false);
  item.Balck_BG = ObjectRef(&blind);

  // Pairs a page name, title and icon with the matching members of InGame_PopupItem. The page
  // reference and the slots in a row must belong to the same booster, or one page would display
  // another's offers.
  const BoosterPage pages[] = {
      {"Popup_Ingame_item_01", "Rainbow Ball", "Item_Rainbow", &InGame_PopupItem::item_Rainbow, &InGame_PopupItem::Rainbow},
      {"Popup_Ingame_item_02", "Long Guide", "Item_LongGuide", &InGame_PopupItem::item_LongGuide, &InGame_PopupItem::LongGuide},
      {"Popup_Ingame_item_03", "Honey Dipper", "Item_Hammer", &InGame_PopupItem::item_Hammer, &InGame_PopupItem::Hammer},
      {"Popup_Ingame_item_04", "Swatter", "Item_Swatter", &InGame_PopupItem::item_Swatter, &InGame_PopupItem::Swatter},
      {"Popup_Ingame_item_05", "Fireball", "Item_Fireball", &InGame_PopupItem::item_Fireball, &InGame_PopupItem::Fireball},
  };
  for (const BoosterPage& b : pages) BuildBoosterPage(popup, item, b);
  BuildFiveMorePage(popup, item);
  BuildTopBar(popup, item);
}

// The extra-moves effects of a bought five more and of the retry wheel's reward.
void RegisterTemplates() {
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  for (const char* name : {"Eff_Plus5bubble", "Eff_Plus15bubble"}) {
    // The pool is fetched by name and is not part of the scene being built, so a template may
    // already be there when the step runs again.
    if (pool.HasTemplate(name)) continue;
    std::string n(name);
    // The name is captured by value, because the factory can run long after the loop's string is
    // gone. The same name serves as the template key, the object name and the picture's sprite.
    pool.RegisterTemplate(n, [n](engine::World& w) -> GameObject& {
      GameObject& o = w.CreateObject(n);
      BoardTemplates::AddPicture(o, n + "_Img", n, {0, 0, 0}, 1.0f);
      return o;
    });
  }
}

}  // namespace

void StageEndSteps::Add() {
  // The two steps are checked separately, so either can be present without blocking the other.
  // Order 175 puts the templates before the popup at 310, and the root is ignored because the
  // templates go into the pool.
  if (!GamePlayScene::HasStep("stage.end.templates"))
    GamePlayScene::AddStep("stage.end.templates", 175, [](GameObject&) { RegisterTemplates(); });
  if (!GamePlayScene::HasStep("stage.end")) GamePlayScene::AddStep("stage.end", 310, BuildEndObjects);
}
