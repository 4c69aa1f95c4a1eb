/*
 * Builds the stage-clear, failed, low-score and stuck popups and registers their builders in the
 * pool by template name. Each builder starts from a titled panel, adds the popup's component,
 * creates pictures, texts and buttons, and hands the component references to the parts it changes
 * later. Button handlers capture a component by reference, so they rely on it living as long as
 * the popup they belong to. Parts that depend on the stage's outcome, such as earned stars and
 * goal icons, start out hidden.
 */
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/Btn_Completed_Ok.h"
#include "shell/popups/PopupCompleted.h"
#include "shell/popups/PopupFailed.h"
#include "shell/popups/PopupPanel.h"
#include "shell/popups/PopupStuck.h"
#include "shell/popups/PopupTemplates.h"
#include "shell/popups/Popup_fail_LowPoint.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using popup_panel::AddButton;
using popup_panel::AddCloseButton;
using popup_panel::AddText;
using popup_panel::TitledPanel;

namespace {

constexpr Vec2 kButton{2.2f, 0.8f};

GameObject& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 localPos, float size) {
  GameObject& o = parent.world().CreateObject(name, &parent);
  o.transform().SetLocalPosition(localPos);
  // One number serves as width and height, so the sprite is drawn square whatever its own
  // proportions.
  o.AddComponent<engine::SpriteRenderer>(sprite).SetDrawSize({size, size});
  return o;
}

// The child must exist and carry a text renderer, because neither lookup is tested before it is
// dereferenced.
engine::TextRenderer& TextOf(GameObject& o, const char* child) {
  return *o.transform().Find(child)->gameObject().GetComponent<engine::TextRenderer>();
}

GameObject& Button(GameObject& panel, const std::string& name, const std::string& label, Vec3 pos,
                   std::function<void()> click) {
  return AddButton(panel, name, label, pos, kButton, std::move(click));
}

// ---- The stage-clear popup ----

// One star slot: the empty star, the earned star over it (shown by the reveal), the effect played as it
// is earned in front, and its glow behind.
void StarSlot(GameObject& panel, PopupCompleted& popup, int n, Vec3 pos) {
  const std::string i = std::to_string(n);
  GameObject& slot = Picture(panel, "Popup_Star_" + i, "Img_Star_Empty", pos, 0.95f);
  // Only the renderer is switched off here, while the effect and the glow below are inactive as
  // whole objects. Depths are relative to the slot: with the slot at -0.1, the star lies at -0.15,
  // the effect at -0.2 and the glow at -0.05 from the panel.
  Picture(slot, "Img_Star", "Img_Star", {0, 0, -0.05f}, 0.95f).GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  GameObject& effect = Picture(slot, "GetStar_" + i, "Eff_GetStar", {0, 0, -0.1f}, 1.5f);
  GameObject& light = Picture(slot, "GetStar_Light_" + i, "Eff_GetStar_Light", {0, 0, 0.05f}, 1.7f);
  effect.SetActive(false);
  light.SetActive(false);
  // The slot number picks the popup's field: n = 2 uses index 1 and so fills GetStar_2 and
  // GetStar_Light_2. n must be 1, 2 or 3, the bounds of both tables.
  engine::ObjectRef* effects[] = {&popup.GetStar_1, &popup.GetStar_2, &popup.GetStar_3};
  engine::ObjectRef* lights[] = {&popup.GetStar_Light_1, &popup.GetStar_Light_2, &popup.GetStar_Light_3};
  *effects[n - 1] = engine::ObjectRef(&effect);
  *lights[n - 1] = engine::ObjectRef(&light);
}

GameObject& BuildCompleted(engine::World& w) {
  constexpr Vec2 kSize{4.8f, 5.6f};
  GameObject& o = TitledPanel(w, "Popup_Completed", "Level", kSize);
  // From here on the heading goes by "Popup_Title", so a lookup of "Title" no longer matches it;
  // the failed popup keeps the panel's own name.
  o.transform().Find("Title")->gameObject().SetName("Popup_Title");
  auto& popup = o.AddComponent<PopupCompleted>();
  StarSlot(o, popup, 1, {-1.15f, 1.05f, -0.1f});
  StarSlot(o, popup, 2, {0, 1.3f, -0.1f});
  StarSlot(o, popup, 3, {1.15f, 1.05f, -0.1f});

  GameObject& score = w.CreateObject("Score", &o);
  score.transform().SetLocalPosition({0, -0.05f, -0.1f});
  AddText(score, "Label_Score", "Score", {0, 0.4f, 0}, 0.26f);
  AddText(score, "Text_Score", "0", {0, -0.05f, 0}, 0.45f);
  GameObject& token = Picture(score, "Level_token", "Level_token", {-0.45f, -0.75f, 0}, 0.45f);
  AddText(token, "Text_RewardTokens", "", {0.75f, 0, 0}, 0.3f);

  // The main button carries the handler of both buttons.
  GameObject& ok = AddButton(o, "Btn_Completed_Ok", "Next", {0, -1.95f, -0.1f}, kButton, [] {});
  // The handler component can only be added once the button object exists, which is why the button
  // was made with an empty click.
  auto& button = ok.AddComponent<Btn_Completed_Ok>();
  button.textBtnOk = engine::Ref<engine::TextRenderer>(&TextOf(ok, "Text"));
  auto* control = ok.GetComponent<engine::UIControl>();
  // The placeholder click goes first, leaving OnClick as the control's one handler. The captured
  // name is itself a reference, so the handler refers to the component and not to a local that
  // ends with this function.
  control->onClick.Clear();
  control->onClick.Add([&button] { button.OnClick(); });
  AddCloseButton(o, [&button] { button.OnClose(); }, kSize);
  return o;
}

// ---- The stage-failed popup ----

GameObject& BuildFailed(engine::World& w) {
  constexpr Vec2 kSize{4.8f, 4.4f};
  GameObject& o = TitledPanel(w, "Popup_Failed", "Failed", kSize);
  auto& popup = o.AddComponent<PopupFailed>();
  popup.popup_Title_txt = engine::Ref<engine::TextRenderer>(&TextOf(o, "Title"));
  // One row per stage goal. The two member pointers name the PopupFailed fields that receive the
  // row's icon and text, so one loop can fill ten separate fields.
  struct Goal {
    const char* mode;
    const char* icon;
    engine::ObjectRef PopupFailed::*iconField;
    engine::Ref<engine::TextRenderer> PopupFailed::*textField;
  };
  const Goal goals[] = {
      {"Collect", "Bee", &PopupFailed::popup_Mission_icon_collect, &PopupFailed::popup_Mission_txt_collect},
      {"Plug", "Honey", &PopupFailed::popup_Mission_icon_plug, &PopupFailed::popup_Mission_txt_plug},
      {"Endless", "wb2m_ingame_pot", &PopupFailed::popup_Mission_icon_endless, &PopupFailed::popup_Mission_txt_endless},
      {"Boss", "Queen", &PopupFailed::popup_Mission_icon_boss, &PopupFailed::popup_Mission_txt_boss},
      {"HoneyChip", "HoneyChip", &PopupFailed::popup_Mission_icon_honeychip, &PopupFailed::popup_Mission_txt_honeychip},
  };
  // All five icons share one position, and so do the five texts, so showing more than one goal at
  // a time would stack them. Each pair therefore starts inactive.
  for (const Goal& g : goals) {
    GameObject& icon = Picture(o, std::string("Img_Mission_") + g.mode, g.icon, {0, 0.5f, -0.1f}, 1.1f);
    engine::TextRenderer& text = AddText(o, std::string("Text_Mission_") + g.mode, "", {0, -0.35f, -0.1f}, 0.3f);
    icon.SetActive(false);
    text.gameObject().SetActive(false);
    // The row chooses the field: for "Boss" this assigns popup_Mission_icon_boss, and the next
    // line popup_Mission_txt_boss.
    popup.*g.iconField = engine::ObjectRef(&icon);
    popup.*g.textField = engine::Ref<engine::TextRenderer>(&text);
  }
  Button(o, "Btn_Retry", "Retry", {0, -1.4f, -0.1f}, [&popup] { popup.Click_Retry(); });
  AddCloseButton(o, [&popup] { popup.Click_Close(); }, kSize);
  return o;
}

// ---- The low-score popup ----

GameObject& BuildFailLowPoint(engine::World& w) {
  constexpr Vec2 kSize{4.8f, 4.2f};
  GameObject& o = TitledPanel(w, "Popup_fail_LowPoint", "Failed", kSize);
  auto& popup = o.AddComponent<Popup_fail_LowPoint>();
  AddText(o, "Label_Score", "Score", {-0.9f, 0.6f, -0.1f}, 0.3f);
  // The "0" stands only until Force_Start writes the real score through this reference; the target
  // text below works the same way.
  popup.textScore = engine::Ref<engine::TextRenderer>(&AddText(o, "Text_Score", "0", {0.8f, 0.6f, -0.1f}, 0.36f));
  Picture(o, "Img_Star", "Img_Star", {-1.5f, -0.2f, -0.1f}, 0.45f);
  AddText(o, "Label_ScoreStar", "Target", {-0.6f, -0.2f, -0.1f}, 0.3f);
  popup.textScoreStar = engine::Ref<engine::TextRenderer>(&AddText(o, "Text_ScoreStar", "0", {0.8f, -0.2f, -0.1f}, 0.36f));
  Button(o, "Btn_Retry", "Retry", {0, -1.3f, -0.1f}, [&popup] { popup.Click_Retry(); });
  AddCloseButton(o, [&popup] { popup.Click_Close(); }, kSize);
  return o;
}

// ---- The stuck popups ----

struct Stuck {
  const char* templ;
  PopupStuck::StuckPopupType type;
  const char* picture;
  const char* booster;
  const char* hint;
};
// The values follow the field order of Stuck. A row added here is registered by the loop in
// RegisterResultPopups with no further change, provided its template name is unique.
constexpr Stuck kStuck[] = {
    {"Popup_Stuck_HoneyDipper", PopupStuck::StuckPopupType::StuckHoneyDipper, "Item_Hammer", "Honey Dipper",
     "Pops the bubble you tap."},
    {"Popup_Stuck_LongGuideLine", PopupStuck::StuckPopupType::StuckLongGuideLine, "Item_LongGuide", "Long Guide Line",
     "Shows your shot's whole path."},
    {"Popup_Stuck_Rainbow", PopupStuck::StuckPopupType::StuckRainbow, "Item_Rainbow", "Rainbow Bubble",
     "Matches any colour."},
    {"Popup_Stuck_Swatter", PopupStuck::StuckPopupType::StuckSwatter, "Item_Swatter", "Swatter",
     "Swats every insect away."},
    {"Popup_Stuck_Fireball", PopupStuck::StuckPopupType::StuckFireball, "Item_Fireball", "Fireball",
     "Burns through the bubbles."},
};

GameObject& BuildStuck(engine::World& w, const Stuck& s) {
  constexpr Vec2 kSize{4.8f, 4.4f};
  GameObject& o = TitledPanel(w, s.templ, "Need a Hand?", kSize);
  auto& popup = o.AddComponent<PopupStuck>();
  // The five popups share one component class and one layout; this field is what tells the
  // component which of them it serves.
  popup.type = s.type;
  Picture(o, "Img_Item", s.picture, {0, 0.55f, -0.1f}, 1.1f);
  AddText(o, "Text_Item", s.booster, {0, -0.2f, -0.1f}, 0.34f);
  AddText(o, "Text_Info", s.hint, {0, -0.65f, -0.1f}, 0.24f);
  Button(o, "Btn_Buy", "Buy", {0, -1.5f, -0.1f}, [&popup] { popup.OnClickBuy(); });
  AddCloseButton(o, [&popup] { popup.OnClickClose(); }, kSize);
  return o;
}

}  // namespace

namespace popup_templates {
void RegisterResultPopups(engine::Pool& pool) {
  auto add = [&pool](const char* name, engine::Pool::Factory build) {
    // A name that is already registered keeps its first builder, so calling the registration again
    // on the same pool changes nothing.
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(name, std::move(build));
  };
  add("Popup_Completed", BuildCompleted);
  add("Popup_Failed", BuildFailed);
  add("Popup_fail_LowPoint", BuildFailLowPoint);
  // Capturing the row by reference is sound because kStuck has static storage: the pool may run
  // the builder long after this loop has ended.
  for (const Stuck& s : kStuck) add(s.templ, [&s](engine::World& w) -> GameObject& { return BuildStuck(w, s); });
}
}  // namespace popup_templates
