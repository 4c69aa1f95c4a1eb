#include "shell/popups/Popup_AD_Templates.h"

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/PopupPanel.h"
#include "shell/popups/Popup_AD_BonusItem.h"
#include "shell/popups/Popup_AD_NoRewardPopup.h"
#include "shell/popups/Popup_AD_RewardResult.h"
#include "shell/popups/Popup_AD_WelcomeBackPopup.h"

using engine::GameObject;
using popup_panel::AddButton;
using popup_panel::AddCloseButton;
using popup_panel::AddText;
using popup_panel::TitledPanel;

namespace {

using popup_panel::kButton;
using popup_panel::kButtonsX;
using popup_panel::kButtonsY;
using popup_panel::kTallPanel;

// Closes a popup object through the popup manager, or deactivates it without one.
void CloseObject(GameObject& o) {
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOff(o);
  else o.SetActive(false);
}

GameObject& Marker(GameObject& parent, const char* name, engine::Vec3 at) {
  GameObject& m = parent.world().CreateObject(name, &parent);
  m.transform().SetLocalPosition(at);
  return m;
}

// The welcome-back popup: its message, the collect button without an ad on the left, the watch-ad
// button on the right, the close button and the two spots the reward effects start from.
GameObject& BuildWelcomeBack(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_AD_WelcomeBack", "Welcome Back!", kTallPanel);
  auto& text = AddText(o, "Text_Script", "Here is a gift for you!", {0, 0.4f, -0.1f}, 0.3f);
  auto& popup = o.AddComponent<Popup_AD_WelcomeBackPopup>();
  popup.textScript = engine::Ref<engine::TextRenderer>(&text);
  popup.msgBase = text.text();
  popup.trHeartEffectStartPos = engine::ObjectRef(&Marker(o, "Tr_HeartEffectStart", {-0.8f, -0.4f, -0.1f}));
  popup.trHoneyEffectStartPos = engine::ObjectRef(&Marker(o, "Tr_HoneyEffectStart", {0.8f, -0.4f, -0.1f}));
  AddButton(o, "Btn_Collect", "Collect", {-kButtonsX, kButtonsY, -0.1f}, kButton, [&popup] { popup.OnGetRewardWithoutAD(); });
  AddButton(o, "Btn_ShowAds", "x2", {kButtonsX, kButtonsY, -0.1f}, kButton, [&popup] { popup.OnClickShowAD(); });
  AddCloseButton(o, [&popup] { popup.OnClose(); }, kTallPanel);
  return o;
}

// The bonus-item offer: its watch-ad button (which does nothing) and the close button.
GameObject& BuildBonusItem(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_AD_BonusItem", "Bonus Item", kTallPanel);
  auto& popup = o.AddComponent<Popup_AD_BonusItem>();
  AddText(o, "Text_Contents", "Watch a video\nfor a bonus item!", {0, 0.2f, -0.1f}, 0.3f);
  AddButton(o, "Btn_ShowAds", "Watch", {0, kButtonsY, -0.1f}, kButton, [&popup] { popup.OnClickShowAD(); });
  AddCloseButton(o, [&o] { CloseObject(o); }, kTallPanel);
  return o;
}

// The no-reward notice and its OK button.
GameObject& BuildNoReward(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_AD_NoReward", "Sorry", kTallPanel);
  o.AddComponent<Popup_AD_NoRewardPopup>();
  AddText(o, "Text_Contents", "No reward this time.", {0, 0.2f, -0.1f}, 0.3f);
  AddButton(o, "Btn_OK", "OK", {0, kButtonsY, -0.1f}, kButton, [&o] { CloseObject(o); });
  return o;
}

// The reward result and its OK button, which closes every popup.
GameObject& BuildRewardResult(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_AD_RewardResult", "Reward", kTallPanel);
  auto& popup = o.AddComponent<Popup_AD_RewardResult>();
  AddText(o, "Text_Contents", "You got a reward!", {0, 0.2f, -0.1f}, 0.3f);
  AddButton(o, "Btn_OK", "OK", {0, kButtonsY, -0.1f}, kButton, [&popup] { popup.OnClick(); });
  return o;
}

}  // namespace

namespace popup_templates {

void RegisterAdRewardPopups(engine::Pool& pool) {
  if (!pool.HasTemplate("Popup_AD_WelcomeBack")) pool.RegisterTemplate("Popup_AD_WelcomeBack", BuildWelcomeBack);
  if (!pool.HasTemplate("Popup_AD_BonusItem")) pool.RegisterTemplate("Popup_AD_BonusItem", BuildBonusItem);
  if (!pool.HasTemplate("Popup_AD_NoReward")) pool.RegisterTemplate("Popup_AD_NoReward", BuildNoReward);
  if (!pool.HasTemplate("Popup_AD_RewardResult")) pool.RegisterTemplate("Popup_AD_RewardResult", BuildRewardResult);
}

}  // namespace popup_templates
