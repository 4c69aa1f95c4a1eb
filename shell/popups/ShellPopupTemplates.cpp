#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/PopupPanel.h"
#include "shell/popups/PopupTemplates.h"
#include "shell/popups/Popup_AD_Templates.h"
#include "shell/popups/Popup_Quit.h"
#include "shell/popups/Popup_RateMe.h"
#include "shell/popups/Popup_Update.h"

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

engine::TextRenderer* TextOf(GameObject& o, const char* child) {
  engine::Transform* t = o.transform().Find(child);
  return t ? t->gameObject().GetComponent<engine::TextRenderer>() : nullptr;
}

GameObject& Picture(GameObject& parent, const char* name, engine::Vec3 at, engine::Vec2 size) {
  GameObject& p = parent.world().CreateObject(name, &parent);
  p.transform().SetLocalPosition(at);
  p.AddComponent<engine::SpriteRenderer>(name).SetDrawSize(size);
  return p;
}

// The quit popup: its question under the title, the broken heart (in play) or the crying bear (its
// other forms) above it, the main button "Btn_Exit" on the left, the second "Btn_Retry" on the right and
// the close button. The texts are those of the in-play form until the opener picks one.
GameObject& BuildQuit(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_quit", "Quit Level?", kTallPanel);
  auto& quit = o.AddComponent<Popup_Quit>();
  quit.titleText = engine::Ref<engine::TextRenderer>(TextOf(o, "Title"));
  quit.crackheart = engine::ObjectRef(&Picture(o, "Img_Crackheart", {0, 0.55f, -0.1f}, {1.1f, 1.1f}));
  GameObject& bear = Picture(o, "Img_CryBear", {0, 0.55f, -0.1f}, {1.2f, 1.2f});
  bear.SetActive(false);
  quit.cryBear = engine::ObjectRef(&bear);
  quit.contentsText = engine::Ref<engine::TextRenderer>(
      &AddText(o, "Text_Contents", "Do you want to \nquit the level?", {0, -0.45f, -0.1f}, 0.3f));
  GameObject& exit = AddButton(o, "Btn_Exit", "Quit", {-kButtonsX, kButtonsY, -0.1f}, kButton, [&quit] { quit.OnClickExit(); });
  quit.btnText = engine::Ref<engine::TextRenderer>(TextOf(exit, "Text"));
  GameObject& retry =
      AddButton(o, "Btn_Retry", "Retry", {kButtonsX, kButtonsY, -0.1f}, kButton, [&quit] { quit.OnClickCancelRetry(); });
  quit.cancelBtnText = engine::Ref<engine::TextRenderer>(TextOf(retry, "Text"));
  quit.closeBtn = engine::ObjectRef(&AddCloseButton(o, [&quit] { quit.OnClickCancel(); }, kTallPanel));
  return o;
}

// The rate-me popup: its request and its two answers.
GameObject& BuildRateMe(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_Rate_Me", "Rate Us", kTallPanel);
  auto& rate = o.AddComponent<Popup_RateMe>();
  Picture(o, "Img_Star", {0, 0.55f, -0.1f}, {1.0f, 1.0f});
  AddText(o, "Text_Contents", "Enjoying Bubble Wimbro Pop?\nPlease rate the game!", {0, -0.45f, -0.1f}, 0.27f);
  AddButton(o, "Btn_NotNow", "Not Now", {-kButtonsX, kButtonsY, -0.1f}, kButton, [&rate] { rate.OnClickNotNow(); });
  AddButton(o, "Btn_OK", "OK", {kButtonsX, kButtonsY, -0.1f}, kButton, [&rate] { rate.OnClickOK(); });
  return o;
}

// The update notice: its text, the update button to the store page, and the OK and close buttons,
// which put the notice away.
GameObject& BuildUpdate(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_Update", "Update", kTallPanel);
  auto& update = o.AddComponent<Popup_Update>();
  update.noti_text = engine::Ref<engine::TextRenderer>(
      &AddText(o, "Text_Notice", "A new version of the game\nis available.", {0, 0.2f, -0.1f}, 0.28f));
  update.updateBtn = engine::ObjectRef(
      &AddButton(o, "Btn_Update", "Update", {-kButtonsX, kButtonsY, -0.1f}, kButton, [&update] { update.OnClickUpdate(); }));
  update.okBtn = engine::ObjectRef(
      &AddButton(o, "Btn_OK", "OK", {kButtonsX, kButtonsY, -0.1f}, kButton, [&o] { o.SetActive(false); }));
  update.closeBtn = engine::ObjectRef(&AddCloseButton(o, [&o] { o.SetActive(false); }, kTallPanel));
  return o;
}

}  // namespace

namespace popup_templates {

void RegisterShellPopups(engine::Pool& pool) {
  if (!pool.HasTemplate("Popup_quit")) pool.RegisterTemplate("Popup_quit", BuildQuit);
  if (!pool.HasTemplate("Popup_Rate_Me")) pool.RegisterTemplate("Popup_Rate_Me", BuildRateMe);
  if (!pool.HasTemplate("Popup_Update")) pool.RegisterTemplate("Popup_Update", BuildUpdate);
  RegisterAdRewardPopups(pool);
  RegisterLivesPopups(pool);
}

}  // namespace popup_templates
