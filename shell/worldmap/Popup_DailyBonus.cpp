/*
 * Builds the daily bonus panel and pays out its claim. Enabling the panel opens a claim, and a
 * button ends it before any honey is granted. Collect goes straight to Grant, while Double gets
 * there through the ad's callback, with awaitingDouble_ telling whether an answer is still
 * expected. Grant stores the honey, launches the coins and closes the panel.
 */
#include "shell/worldmap/Popup_DailyBonus.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "data/DateTime.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "framework/ads/AdNetworkManager.h"
#include "shell/popups/PopupPanel.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "shell/worldmap/EffectManager.h"

using engine::GameObject;

namespace {
// In front of the map's bars and gear (world units, relative to the map root).
constexpr float kPanelZ = -200.0f;
constexpr engine::Vec2 kPanelSize{4.8f, 4.6f};
constexpr engine::Vec2 kButton{1.9f, 0.7f};
// Buttons 1.9 wide centred at -1.15 and 1.15 leave a gap of 0.4 and reach out to 2.1, inside the
// panel's half width of 2.4.
constexpr float kButtonsX = 1.15f;
constexpr float kButtonsY = -1.55f;
}  // namespace

Popup_DailyBonus& Popup_DailyBonus::Build(GameObject& parent) {
  engine::World& w = parent.world();
  GameObject& panel = w.CreateObject("Panel_DailyBonus", &parent);
  panel.transform().SetLocalPosition({0, 0, kPanelZ});
  panel.AddComponent<engine::SpriteRenderer>("Panel_DailyBonus").SetDrawSize(kPanelSize);
  panel.AddComponent<engine::UIControl>(kPanelSize);
  popup_panel::AddText(panel, "Title", "Daily Bonus", {0, kPanelSize.y / 2 - 0.7f, -0.1f}, 0.5f);

  // The blind: behind the panel, over the whole screen, so the map under it takes no touch.
  GameObject& blind = w.CreateObject("Img_Popup_Blind", &panel);
  // A larger z lies farther from the camera, so 0.5 is behind the panel while the texts and
  // buttons at -0.1 are in front of it.
  blind.transform().SetLocalPosition({0, 0, 0.5f});
  blind.AddComponent<engine::SpriteRenderer>("Img_Popup_Blind").SetDrawSize(popup_panel::kScreen);
  blind.AddComponent<engine::UIControl>(popup_panel::kScreen);

  GameObject& honey = w.CreateObject("Img_Honey", &panel);
  honey.transform().SetLocalPosition({0, 0.35f, -0.1f});
  honey.AddComponent<engine::SpriteRenderer>("Honey").SetDrawSize({1.1f, 1.1f});

  auto& bonus = panel.AddComponent<Popup_DailyBonus>();
  bonus.textQty = engine::Ref<engine::TextRenderer>(
      &popup_panel::AddText(panel, "Text_Qty", "x 7", {0, -0.55f, -0.1f}, 0.42f));
  // Both button handlers hold a plain reference to the component, which relies on it living on the
  // panel that is also the buttons' parent.
  popup_panel::AddButton(panel, "Btn_Collect", "Collect", {-kButtonsX, kButtonsY, -0.1f}, kButton,
                         [&bonus] { bonus.OnClickClose(); });
  GameObject& dbl = popup_panel::AddButton(panel, "Btn_Double", "x2", {kButtonsX, kButtonsY, -0.1f}, kButton,
                                           [&bonus] { bonus.OnClickDouble(); });
  for (const char* name : {"Ads_On", "Ads_Off"}) {
    GameObject& marker = w.CreateObject(name, &dbl);
    // 0.75 right of and 0.3 above the button's centre, its top right corner; both markers share
    // the spot because Start shows just one of them.
    marker.transform().SetLocalPosition({kButton.x / 2 - 0.2f, kButton.y / 2 - 0.05f, -0.2f});
    const std::string picture = std::string("Img_") + name;
    marker.AddComponent<engine::SpriteRenderer>(picture).SetDrawSize({0.45f, 0.28f});
  }
  // The names must match those in the loop above, because the result of Find is dereferenced
  // directly.
  bonus.goEnableAds = engine::ObjectRef(&dbl.transform().Find("Ads_On")->gameObject());
  bonus.goDisableAds = engine::ObjectRef(&dbl.transform().Find("Ads_Off")->gameObject());
  panel.SetActive(false);
  return bonus;
}

// Sets the amount back to the constant, so a different dailyBonusQty assigned before Start does
// not last.
void Popup_DailyBonus::Start() {
  dailyBonusQty = kDailyBonusQty;
  if (engine::TextRenderer* t = textQty.get()) t->SetText("x " + std::to_string(dailyBonusQty));
  if (GameObject* on = goEnableAds.get()) on->SetActive(true);
  if (GameObject* off = goDisableAds.get()) off->SetActive(false);
}

void Popup_DailyBonus::OnEnable() {
  claimOpen_ = true;
  // Forgets an ad asked for during an earlier enabling, so that its late answer is ignored.
  awaitingDouble_ = false;
}

void Popup_DailyBonus::OnClickClose() {
  AudioPlay_Manager::Btn_Click();
  if (!claimOpen_) return;
  claimOpen_ = false;
  Grant(dailyBonusQty);
}

void Popup_DailyBonus::OnClickDouble() {
  AudioPlay_Manager::Btn_Click();
  if (!claimOpen_) return;
  AdNetworkManager* ads = AdNetworkManager::Instance();
  if (!ads) return;
  if (!ads->IsLoadedReward().Value()) {
    ads->ShowNotReadyReward();
    return;
  }
  // Both flags change before Show: Collect can then pay nothing while the ad runs, and an answer
  // delivered from inside the call would still be accepted.
  claimOpen_ = false;
  awaitingDouble_ = true;
  // The answer may come after the panel has gone; it then grants nothing.
  engine::Ref<Popup_DailyBonus> self(this);
  ads->Show(Zorvane::Ads::AdType::Reward, [self] {
    if (Popup_DailyBonus* bonus = self.get()) bonus->OnDoubleRewardResult();
  });
}

void Popup_DailyBonus::OnDoubleRewardResult() {
  if (!awaitingDouble_) return;
  awaitingDouble_ = false;
  Grant(2 * dailyBonusQty);
}

void Popup_DailyBonus::Grant(int honey) {
  if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) {
    auto& data = users->Data();
    // Added in 64 bits so the sum cannot overflow before the clamp: 2147483645 + 7 is stored as
    // 2147483647.
    const int64_t sum = int64_t(data.Honey.Value()) + honey;
    data.Honey = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    data.AttenDateTime = DateTime::Now();
    users->Save();
  }
  EffectManager::CreateEffHoney(transform().position(), kCoins);
  Close();
}

void Popup_DailyBonus::Close() {
  AudioPlay_Manager::Btn_Click();
  gameObject().SetActive(false);
}
