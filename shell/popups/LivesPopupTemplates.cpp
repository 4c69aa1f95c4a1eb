// The lives store and the level-start popup of the pool "PoolManager".
#include <string>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/Btn_Lives.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/PopupPanel.h"
#include "shell/popups/PopupTemplates.h"
#include "shell/popups/Popup_Life_Store.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using popup_panel::AddButton;
using popup_panel::AddCloseButton;
using popup_panel::AddText;
using popup_panel::TitledPanel;

namespace {

constexpr Vec2 kStorePanel{5.2f, 5.6f};
constexpr Vec2 kOfferBox{4.4f, 1.05f};
constexpr float kOfferTopY = 1.35f;
constexpr float kOfferStep = 1.2f;
constexpr Vec2 kBuyButton{1.5f, 0.62f};
constexpr Vec2 kAdsButton{2.4f, 0.62f};

GameObject& Picture(GameObject& parent, const std::string& name, const char* sprite, Vec3 at, Vec2 size) {
  GameObject& p = parent.world().CreateObject(name, &parent);
  p.transform().SetLocalPosition(at);
  p.AddComponent<engine::SpriteRenderer>(sprite).SetDrawSize(size);
  return p;
}

// One offer row "Box_Life_0k" of a box: the heart "Img_Life_0k" with the number of lives, and the buy
// button with its honey price "Text_Price". Returns the price text.
template <class Button>
engine::TextRenderer& BuildOffer(GameObject& box, int k, int lives, const char* buttonName) {
  const std::string n = "0" + std::to_string(k);
  GameObject& row = Picture(box, "Box_Life_" + n, "Panel_Box", {0, kOfferTopY - (k - 1) * kOfferStep, -0.05f}, kOfferBox);
  GameObject& heart = Picture(row, "Img_Life_" + n, "Heart", {-1.75f, 0, -0.05f}, {0.7f, 0.7f});
  AddText(heart, "Text_Qty", std::to_string(lives), {0, -0.02f, -0.05f}, 0.26f, engine::Color::White());
  AddText(row, "Text_Lives", std::to_string(lives) + " Lives", {-0.5f, 0, -0.05f}, 0.3f);
  GameObject& buy = AddButton(row, buttonName, "", {1.3f, 0, -0.05f}, kBuyButton, [] {});
  auto& handler = buy.AddComponent<Button>();
  // The button's click runs its handler (AddButton's own click has nothing to do).
  buy.template GetComponent<engine::UIControl>()->onClick.Add([&handler] { handler.OnClick(); });
  Picture(buy, "Img_Honey", "Honey", {-0.45f, 0, -0.1f}, {0.36f, 0.36f});
  return AddText(buy, "Text_Price", "0", {0.2f, 0.02f, -0.1f}, 0.3f, engine::Color::White());
}

// The lives store: a title, the basic box (three offers) and the ads box (the same offers and the ad
// button), and a close button that puts the panel away.
GameObject& BuildLifeStore(engine::World& w) {
  GameObject& o = TitledPanel(w, Popup_Life_Store::kTemplate, "More Lives", kStorePanel);
  auto& store = o.AddComponent<Popup_Life_Store>();
  using TextRef = engine::Ref<engine::TextRenderer>;

  GameObject& basic = w.CreateObject("LifeBox_Basic", &o);
  store.buy5LivesBtnPrice_TextMesh = TextRef(&BuildOffer<Btn_5Lives>(basic, 1, 5, "Btn_5Lives"));
  store.buy10LivesBtnPrice_TextMesh = TextRef(&BuildOffer<Btn_10Lives>(basic, 2, 10, "Btn_10Lives"));
  store.buy15LivesBtnPrice_TextMesh = TextRef(&BuildOffer<Btn_15Lives>(basic, 3, 15, "Btn_15Lives"));

  GameObject& ads = w.CreateObject("LifeBox_Ads", &o);
  store.Ads_buy5LivesBtnPrice_TextMesh = TextRef(&BuildOffer<Btn_5Lives>(ads, 1, 5, "Btn_5Lives"));
  store.Ads_buy10LivesBtnPrice_TextMesh = TextRef(&BuildOffer<Btn_10Lives>(ads, 2, 10, "Btn_10Lives"));
  store.Ads_buy15LivesBtnPrice_TextMesh = TextRef(&BuildOffer<Btn_15Lives>(ads, 3, 15, "Btn_15Lives"));
  GameObject& watch = AddButton(ads, "Btn_ShowAds", "Watch Video", {0, kOfferTopY - 3 * kOfferStep, -0.05f}, kAdsButton, [] {});
  auto& showAds = watch.AddComponent<Btn_ShowAds>();
  watch.GetComponent<engine::UIControl>()->onClick.Add([&showAds] { showAds.OnClick(); });
  ads.SetActive(false);

  store.lifeBoxBasic = engine::ObjectRef(&basic);
  store.lifeBoxAds = engine::ObjectRef(&ads);
  AddCloseButton(o, [&store] { store.Close(); }, kStorePanel);
  return o;
}

// The level-start popup: the level's title and the play button; its close button closes it.
GameObject& BuildLevelStart(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_Levelstart", "Level Start");
  GameObject& play = AddButton(o, "Btn_Play", "Play", {0, -0.8f, -0.1f}, {1.9f, 0.7f}, [] {});
  auto& handler = play.AddComponent<Btn_Play>();
  play.GetComponent<engine::UIControl>()->onClick.Add([&handler] { handler.OnClick(); });
  AddCloseButton(o, [&o] {
    if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOff(o);
  });
  return o;
}

}  // namespace

namespace popup_templates {

void RegisterLivesPopups(engine::Pool& pool) {
  if (!pool.HasTemplate(Popup_Life_Store::kTemplate)) pool.RegisterTemplate(Popup_Life_Store::kTemplate, BuildLifeStore);
  if (!pool.HasTemplate("Popup_Levelstart")) pool.RegisterTemplate("Popup_Levelstart", BuildLevelStart);
}

}  // namespace popup_templates
