/*
 * Owns the game's popups: it registers their templates, spawns them once, keeps them hidden under
 * one "Popups" object and shows or hides them by type. Templates must be registered before
 * Force_Start, which spawns from the pool whatever is not already set. TurnOn and TurnOff then
 * only switch these objects, together with a shared blind and, outside the title scene, a touch
 * camera. The current and previous popup types are tracked along the way. One table links each
 * type to its name and template, and FieldOf links it to the object.
 */
#include "shell/popups/PopupManager.h"

#include <array>
#include <functional>
#include <string>

#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/Btn_Option.h"
#include "shell/OrientationManager.h"
#include "shell/SceneManager.h"
#include "shell/SceneShown.h"
#include "shell/popups/PopupFailed.h"
#include "shell/popups/PopupPanel.h"
#include "shell/popups/PopupTemplates.h"
#include "shell/popups/Popup_Connectlost.h"
#include "stage/GamePlay_Main.h"

using engine::GameObject;
using PT = PopupManager::PopupType;

namespace {
// The name doubles as the title of a plain panel. An empty templ marks a type for which no
// template is registered or spawned.
struct Entry {
  PT type;
  const char* name;
  const char* templ;
};
// Every type with its name and template, in value order.
constexpr std::array<Entry, 25> kTypes{{
    {PT::HoneyStore, "HoneyStore", "Popup_Honey_Store"},
    {PT::LevelStart, "LevelStart", "Popup_Levelstart"},
    {PT::AskForLives, "AskForLives", ""},
    {PT::AskForLives_Scrollable, "AskForLives_Scrollable", ""},
    {PT::Congratulations, "Congratulations", "Popup_Congratulations"},
    {PT::Completed, "Completed", "Popup_Completed"},
    {PT::Failed, "Failed", "Popup_Failed"},
    {PT::Rankbox_Scrollable, "Rankbox_Scrollable", "Popup_Rankbox_Scrollable"},
    {PT::Rankbox_Scrollable_Vertical, "Rankbox_Scrollable_Vertical", "Popup_Rankbox_Scrollable_Vertical"},
    {PT::CommingSoon, "CommingSoon", "Popup_ComingSoon_Darari"},
    {PT::ConnectLost, "ConnectLost", "Popup_Connectlost"},
    {PT::Quit, "Quit", "Popup_quit"},
    {PT::RateMe, "RateMe", "Popup_Rate_Me"},
    {PT::DailyBonus, "DailyBonus", "Popup_Daily_Bonus"},
    {PT::FailedLowPoint, "FailedLowPoint", "Popup_fail_LowPoint"},
    {PT::StarterPack, "StarterPack", "Popup_StarterPack"},
    {PT::StuckHoneyDipper, "StuckHoneyDipper", "Popup_Stuck_HoneyDipper"},
    {PT::StuckLongGuideLine, "StuckLongGuideLine", "Popup_Stuck_LongGuideLine"},
    {PT::StuckRainbow, "StuckRainbow", "Popup_Stuck_Rainbow"},
    {PT::StuckSwatter, "StuckSwatter", "Popup_Stuck_Swatter"},
    {PT::StuckFireball, "StuckFireball", "Popup_Stuck_Fireball"},
    {PT::NewItemFireball, "NewItemFireball", "Popup_NewItem_Fireball"},
    {PT::DefaultEvent, "DefaultEvent", "Popup_Event_Sale"},
    {PT::All, "All", ""},
    {PT::None, "None", ""},
}};

// The enum value is used directly as the index, so the table must keep value order without gaps.
// Values outside it give null, which TemplateName and TypeName turn into "" and "None".
const Entry* EntryOf(PT t) {
  int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(kTypes.size()) ? &kTypes[i] : nullptr;
}

void SetActive(engine::ObjectRef& r, bool on) {
  if (GameObject* o = r.get()) o->SetActive(on);
}

using SceneType = Wimbro2::GameStart::SceneManager::SceneType;

bool SceneShown(SceneType type) { return scene_shown::Is(type); }

// The rankbox sits 90 native pixels above the middle of the HUD camera's view.
constexpr engine::Vec2 kRankboxAnchorOffset{0, 90};
// Where the play screen's top bar goes while the honey store opens or closes in play.
constexpr float kTopBarZWithHoneyStore = -120;

// In play, the play screen's top bar to local z -120 (x and y kept).
void MoveTopBarForHoneyStore() {
  // Outside the play scene there is no bar to move. This test also comes before the scene manager
  // is dereferenced.
  if (!SceneShown(SceneType::GamePlay)) return;
  GamePlay_Main* main = scene_shown::Manager()->gamePlay.get();
  GameObject* bar = main ? main->topBar.get() : nullptr;
  if (!bar) return;
  engine::Vec3 p = bar->transform().localPosition();
  bar->transform().SetLocalPosition({p.x, p.y, kTopBarZWithHoneyStore});
}
}  // namespace

std::string_view PopupManager::TemplateName(PopupType type) {
  const Entry* e = EntryOf(type);
  return e ? e->templ : "";
}

std::string_view PopupManager::TypeName(PopupType type) {
  const Entry* e = EntryOf(type);
  return e ? e->name : "None";
}

PopupManager* PopupManager::FindInstance() {
  return ComponentOnObject<PopupManager>("PopupManager");
}

namespace {
using popup_panel::AddCloseButton;
using popup_panel::kPanel;
using popup_panel::kScreen;
using popup_panel::TitledPanel;

// A plain panel closes itself.
GameObject& PlainPanel(engine::World& w, const std::string& name, const std::string& title) {
  GameObject& o = TitledPanel(w, name, title);
  // The manager is looked up at the click, so the panel can be built before any manager exists.
  AddCloseButton(o, [&o] {
    if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOff(o);
  });
  return o;
}

// The connection-lost popup: its message, the retry button (hidden unless the network is verified) and
// the close button; both buttons close every popup.
GameObject& BuildConnectlost(engine::World& w) {
  GameObject& o = TitledPanel(w, "Popup_Connectlost", "Connection Lost");
  // Relies on TitledPanel having made a child named "Title" that carries a TextRenderer.
  engine::TextRenderer* title = o.transform().Find("Title")->gameObject().GetComponent<engine::TextRenderer>();
  title->SetCharacterSize(0.4f);
  // Added before the buttons because both click handlers capture this component by reference.
  auto& popup = o.AddComponent<Popup_Connectlost>();
  GameObject& message = w.CreateObject("Text_Message", &o);
  message.transform().SetLocalPosition({0, 0.1f, -0.1f});
  message.AddComponent<engine::TextRenderer>("Please check your network.", 0.26f, engine::Color{0.35f, 0.2f, 0.05f, 1});
  GameObject& retry = w.CreateObject("btn_Retry", &o);
  retry.transform().SetLocalPosition({0, -0.9f, -0.1f});
  retry.AddComponent<engine::SpriteRenderer>("Btn_Retry").SetDrawSize({1.9f, 0.7f});
  retry.AddComponent<engine::UIControl>(engine::Vec2{1.9f, 0.7f}).onClick.Add([&popup] { popup.OnClick(); });
  GameObject& label = w.CreateObject("Text", &retry);
  label.transform().SetLocalPosition({0, 0.02f, -0.1f});
  label.AddComponent<engine::TextRenderer>("Retry", 0.3f);
  AddCloseButton(o, [&popup] { popup.OnClick(); });
  popup.btn_Retry = engine::ObjectRef(&retry);
  return o;
}
}  // namespace

// Goes from special to general: the two registrars and the connection-lost builder come first, and
// the loop gives a plain panel to the types still without a template. For instance, Quit gets a
// panel titled "Quit" only if "Popup_quit" is not yet known. The HasTemplate checks keep a
// repeated call from registering these again.
void PopupManager::RegisterPanelTemplates() {
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  popup_templates::RegisterResultPopups(pool);
  popup_templates::RegisterShellPopups(pool);
  if (!pool.HasTemplate("Popup_Connectlost")) pool.RegisterTemplate("Popup_Connectlost", BuildConnectlost);
  for (const Entry& e : kTypes) {
    // The event sale comes only from the event pool.
    if (!*e.templ || e.type == PT::DefaultEvent || pool.HasTemplate(e.templ)) continue;
    // Copied into strings that the builder captures by value, because it runs later, when the pool
    // spawns the popup, and not inside this loop.
    std::string name = e.templ, title = e.name;
    pool.RegisterTemplate(name, [name, title](engine::World& w) -> GameObject& { return PlainPanel(w, name, title); });
  }
}

// Creates the manager and, if the world has none, the "Popups" root with its blind. With startNow
// false the caller must run Force_Start itself before opening anything.
PopupManager& PopupManager::CreateInScene(engine::World& world, GameObject* parent, bool startNow) {
  GameObject& root = world.CreateObject("PopupManager", parent);
  PopupManager& pm = root.AddComponent<PopupManager>();
  if (!world.Find("Popups")) {
    // In front of the whole play screen, the tutorials' dimmer (world z -400) included.
    GameObject& popups = world.CreateObject("Popups", &root);
    popups.transform().SetPosition({0, 0, -600});
    GameObject& blind = world.CreateObject("Img_Popup_Blind", &popups);
    // Smaller z is nearer the viewer, so 5 puts the blind at world z -595, just behind the popups,
    // which sit at local z 0 under -600.
    blind.transform().SetLocalPosition({0, 0, 5});
    blind.AddComponent<engine::SpriteRenderer>("Img_Popup_Blind").SetDrawSize(kScreen);
    blind.SetActive(false);
  }
  // Has to precede Force_Start, which silently skips a type whose template is not registered.
  RegisterPanelTemplates();
  if (startNow) pm.Force_Start();
  return pm;
}

// The one mapping from type to stored object. AskForLives, AskForLives_Scrollable, All and None
// have no field and give null, so callers test the result. tokenExchangePopup has no type and is
// handled by name where needed.
engine::ObjectRef* PopupManager::FieldOf(PopupType type) {
  switch (type) {
    case PT::HoneyStore: return &honeyStorePopup;
    case PT::LevelStart: return &levelStartPopup;
    case PT::Congratulations: return &congratulationsPopup;
    case PT::Completed: return &completedPopup;
    case PT::Failed: return &failedPopup;
    case PT::Rankbox_Scrollable: return &rankboxPopup_Scrollable;
    case PT::Rankbox_Scrollable_Vertical: return &rankboxPopup_Scrollable_Vertical;
    case PT::CommingSoon: return &commingsoonDarariPopup;
    case PT::ConnectLost: return &connectlostPopup;
    case PT::Quit: return &quitPopup;
    case PT::RateMe: return &rateMePopup;
    case PT::DailyBonus: return &dailyBonusPopup;
    case PT::FailedLowPoint: return &failedLowPointPopup;
    case PT::StarterPack: return &starterPackPopup;
    case PT::StuckHoneyDipper: return &stuckHoneyDipperPopup;
    case PT::StuckLongGuideLine: return &stuckLongGuideLinePopup;
    case PT::StuckRainbow: return &stuckRainbowPopup;
    case PT::StuckSwatter: return &stuckSwatterPopup;
    case PT::StuckFireball: return &stuckFireballPopup;
    case PT::NewItemFireball: return &newItemFireballPopup;
    case PT::DefaultEvent: return &defaultEventPopup;
    default: return nullptr;
  }
}

GameObject* PopupManager::PopupOf(PopupType type) {
  engine::ObjectRef* f = FieldOf(type);
  return f ? f->get() : nullptr;
}

// Prepares every popup for use: fills empty fields from the pools, gathers the objects under
// "Popups", hides them and resets the state. Objects that are already set are kept, so calling it
// again spawns no second copy of them, but it does close whatever is open.
void PopupManager::Force_Start() {
  if (!orientationManager.get())
    orientationManager = engine::Ref<OrientationManager>(ComponentOnObject<OrientationManager>("OrientationManager"));
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  auto spawn = [&pool](engine::ObjectRef& field, PT type) {
    // A field that is already filled wins over the pool.
    if (field.get()) return;
    std::string templ(TemplateName(type));
    if (pool.HasTemplate(templ)) field = engine::ObjectRef(pool.Spawn(templ));
  };
  // An already set popups_Transform means this group is in place, so it is spawned only on a first
  // start without one. The five types after this block are checked on each start.
  if (!popups_Transform.get()) {
    for (PT t : {PT::HoneyStore, PT::LevelStart, PT::Congratulations, PT::Completed, PT::Failed, PT::ConnectLost,
                 PT::Quit, PT::RateMe, PT::StarterPack, PT::StuckHoneyDipper, PT::StuckLongGuideLine, PT::StuckRainbow,
                 PT::StuckSwatter, PT::StuckFireball, PT::NewItemFireball})
      spawn(*FieldOf(t), t);
    // The sale popup comes from its own pool, so the spawn helper, bound to the main pool, can't
    // be used for it.
    engine::Pool& events = engine::Pools::Get("PoolManagerForEvent");
    if (!defaultEventPopup.get() && events.HasTemplate("Popup_Event_Sale"))
      defaultEventPopup = engine::ObjectRef(events.Spawn("Popup_Event_Sale"));
  }
  for (PT t : {PT::DailyBonus, PT::Rankbox_Scrollable, PT::Rankbox_Scrollable_Vertical, PT::CommingSoon, PT::FailedLowPoint})
    spawn(*FieldOf(t), t);

  GameObject* popups = popups_Transform.get();
  if (!popups) {
    popups = world().Find("Popups");
    popups_Transform = engine::ObjectRef(popups);
  }
  // A new popup type has to be added here as well as to kTypes and FieldOf; left out of this list,
  // it would be neither placed under "Popups" nor hidden at the start.
  engine::ObjectRef* order[] = {&honeyStorePopup,        &levelStartPopup,         &congratulationsPopup,
                                &completedPopup,         &failedPopup,             &rankboxPopup_Scrollable,
                                &rankboxPopup_Scrollable_Vertical, &commingsoonDarariPopup, &connectlostPopup,
                                &quitPopup,              &rateMePopup,             &dailyBonusPopup,
                                &failedLowPointPopup,    &starterPackPopup,        &stuckHoneyDipperPopup,
                                &stuckLongGuideLinePopup, &stuckRainbowPopup,      &stuckSwatterPopup,
                                &stuckFireballPopup,     &newItemFireballPopup,    &defaultEventPopup,
                                &tokenExchangePopup};
  for (engine::ObjectRef* r : order) {
    GameObject* o = r->get();
    if (!o) continue;
    if (popups) o->transform().SetParent(&popups->transform(), false);
    // Clears any offset brought along from the template, so that all popups share the depth of
    // "Popups" and lie in front of the blind.
    o->transform().SetLocalPosition({0, 0, 0});
    o->SetActive(false);
  }
  // Only this popup is positioned by a camera anchor. An anchor left from an earlier start is
  // reused, and without a "MainCamera2d" its camera is set to null.
  if (GameObject* rankbox = rankboxPopup_Scrollable.get()) {
    auto* anchor = rankbox->GetComponent<engine::CameraAnchor>();
    if (!anchor) anchor = &rankbox->AddComponent<engine::CameraAnchor>(engine::AnchorPoint::MiddleCenter);
    anchor->SetOffset(kRankboxAnchorOffset);
    GameObject* cam = world().Find("MainCamera2d");
    anchor->SetAnchorCamera(cam ? cam->GetComponent<engine::Camera>() : nullptr);
  }
  if (popups)
    if (engine::Transform* blind = popups->transform().Find("Img_Popup_Blind"))
      imgPopupBlind = engine::ObjectRef(&blind->gameObject());
  // The touch camera of a 3D camera object, switched off while a popup is open. No scene of this game
  // has an object "3DCamera": the field then stays empty and no camera is switched.
  if (!SceneShown(SceneType::Title)) {
    GameObject* cam3D = world().Find("3DCamera");
    uiCameraInCamera3D = engine::Ref<engine::UICamera>(cam3D ? cam3D->GetComponent<engine::UICamera>() : nullptr);
  }
  currentPopupType = beforePopupType = PT::None;
}

void PopupManager::SetUICamera(bool on) {
  if (SceneShown(SceneType::Title)) return;
  if (engine::UICamera* cam = uiCameraInCamera3D.get()) cam->SetEnabled(on);
}

// The shared switch behind opening and closing by type. All walks the table and skips entries
// without a field, then adds the token exchange popup, which the table doesn't hold.
void PopupManager::SetState(PopupType type, bool on) {
  if (type == PT::All) {
    for (const Entry& e : kTypes)
      if (engine::ObjectRef* f = FieldOf(e.type)) SetActive(*f, on);
    SetActive(tokenExchangePopup, on);
    MoveTopBarForHoneyStore();
  } else if (engine::ObjectRef* f = FieldOf(type)) {
    // The top bar is moved on opening and on closing alike, since this branch doesn't look at the
    // value of on.
    SetActive(*f, on);
    if (type == PT::HoneyStore) MoveTopBarForHoneyStore();
    // Releases the click guard whenever the failed popup is switched by type, in either direction.
    if (type == PT::Failed)
      if (auto* failed = ComponentOf<PopupFailed>(failedPopup)) failed->isClicking = false;
  }
  // There is one blind for all popups, so it follows the latest call and doesn't count how many
  // are open.
  SetActive(imgPopupBlind, on);
}

// Opens a popup and returns its object, or null when the type has none. None is refused before any
// state changes.
GameObject* PopupManager::TurnOn(PopupType type, std::function<void()> afterCloseWindow) {
  if (type == PT::None) return nullptr;
  // Kept together with its type; each opening replaces the callback of the one before, even with
  // an empty function.
  afterCloseWindowEvent = {type, std::move(afterCloseWindow)};
  GamePlayDatas::isBuying = false;
  if (!SceneShown(SceneType::Title)) {
    // An unfolded options menu folds first.
    if (GameObject* o = world().Find("Btn_Option"))
      if (auto* option = o->GetComponent<Btn_Option>()) option->HideOptionChildBtns();
    SetUICamera(false);
  }
  currentPopupType = type;
  SetState(type, true);
  GameObject* popup = PopupOf(type);
  // The scrollable rankbox, the one popup placed by a camera anchor, opens without the bounce.
  // Types without an object, All among them, have nothing to animate.
  if (popup && type != PT::Rankbox_Scrollable) {
    popupRatio = 1.0f;
    engine::Transform& tr = popup->transform();
    const float r = popupRatio;
    // A bounce of 0.5 s in all (0.05 + 0.1 + 0.15 + 0.2): up to 1.3, then wide at 1.2 by 1.0, then
    // tall at 1.0 by 1.1, and finally to rest at 1.0. The popup is already active at this point.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalScale(tr, {1.3f * r, 1.3f * r, 1}, 0.05f).SetEase(engine::Ease::InOutQuad))
        .Append(engine::Tweens::LocalScale(tr, {1.2f * r, 1.0f * r, 1}, 0.1f).SetEase(engine::Ease::InOutQuad))
        .Append(engine::Tweens::LocalScale(tr, {1.0f * r, 1.1f * r, 1}, 0.15f).SetEase(engine::Ease::InOutQuad))
        .Append(engine::Tweens::LocalScale(tr, {1.0f * r, 1.0f * r, 1}, 0.2f).SetEase(engine::Ease::InOutQuad));
  }
  return popup;
}

// The type being left is saved before it is cleared. It is taken from currentPopupType, not from
// the argument, so the two may differ.
void PopupManager::TurnOff(PopupType type) {
  beforePopupType = currentPopupType;
  currentPopupType = PT::None;
  SetState(type, false);
  SetUICamera(true);
}

// Closes by object and bypasses SetState: the top bar isn't moved and the failed popup's click
// guard isn't released. PopupFailed depends on the latter, as its guard has to outlast its own
// closing.
void PopupManager::TurnOff(GameObject& popup) {
  beforePopupType = currentPopupType;
  currentPopupType = PT::None;
  popup.SetActive(false);
  SetActive(imgPopupBlind, false);
  SetUICamera(true);
}
