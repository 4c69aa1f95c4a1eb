/*
 * Runs the world map's pet tutorial with overlays and blinds taken from a pool, whose templates
 * RegisterTemplates has to supply before the first spawn. Each TurnOn method starts with TurnOff,
 * so the manager holds at most one overlay and one blind. A tap travels from the touched area to
 * the OnClick of its overlay and on to the manager: the first overlay simply closes, while the
 * second gives way to the gradient centre. A tap on the centre ends the tutorial and reports a
 * missing network connection.
 */
#include "shell/worldmap/TutorialManagerForWorldMap.h"

#include <string>

#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/Core.h"
#include "shell/GameStart.h"
#include "shell/GameStartDatas.h"
#include "shell/IRVManager.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Connectlost.h"
#include "shell/popups/Popup_Life_Store.h"
#include "shell/sound/AudioPlay_Manager.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kPool = "PoolManager";
constexpr const char* kOverlay1 = "Tutorial_01_Pet";
constexpr const char* kBlind1 = "Img_Popup_Blind_Pet";
constexpr const char* kOverlay2 = "Tutorial_02_Pet";
constexpr const char* kBlind2 = "Img_Popup_Blind_gradient";
constexpr const char* kCentre = "Img_Popup_Blind_gradient_center";

// These positions are local to the parent used at spawning: the friends button for the first
// overlay, the overlay for its blind, and the pool's own object for the second overlay and the
// centre.
constexpr Vec3 kOverlay1Pos{2.6f, -0.25f, -60};
constexpr Vec3 kBlind1Pos{0, 0, -17};
constexpr Vec3 kOverlay2Pos{0, 0, -60};
constexpr Vec3 kBlind2Pos{0, -5.15f, 5};
constexpr Vec3 kCentrePos{0, -5.15f, -60};
constexpr Vec3 kOne{1, 1, 1};

// The blinds cover the screen twice over, since they sit off the screen's centre.
constexpr Vec2 kBlindSize{12.8f, 19.2f};
constexpr Vec2 kOverlaySize{3.6f, 1.4f};

void PetLog(const char* line) {
  if (StaticSet::IS_LOG_PET) engine::Log::Info("pet", line);
}

// May be null, so each tap handler checks the result before using it.
TutorialManagerForWorldMap* Manager() { return Core::tutorialManagerForWorldMap(); }

// Spawns `name` from the pool under `parent` (the pool's own object when null), active, placed at
// `localPos`, with the scale `scale` unless it is null.
GameObject* SpawnPlaced(const char* name, engine::Transform* parent, Vec3 localPos, const Vec3* scale) {
  engine::Pool& pool = engine::Pools::Get(kPool);
  GameObject* o = pool.Spawn(name, parent ? parent : &pool.root().transform());
  if (!o) {
    engine::Log::Error(std::string("TutorialManagerForWorldMap : no template \"") + name + "\" in \"" + kPool + "\"");
    return nullptr;
  }
  // Activation, position and scale are set on every spawn, since a reused object may still carry
  // the state of its last use.
  o->SetActive(true);
  o->transform().SetLocalPosition(localPos);
  // The first overlay's blind is the one spawned with a null scale; it keeps whatever scale it
  // has.
  if (scale) o->transform().SetLocalScale(*scale);
  return o;
}

void Return(engine::ObjectRef& ref) {
  if (GameObject* o = ref.get()) {
    engine::Pool& pool = engine::Pools::Get(kPool);
    // An object that is no longer out of the pool is not handed back a second time. The reference
    // is cleared in either case, so calling Return again does nothing.
    if (pool.IsSpawned(*o)) pool.Despawn(*o);
  }
  ref.reset();
}

// Makes `o` take the touches landing on it (`size`) and hand them to `handler`.
template <class T>
void TapArea(GameObject& o, Vec2 size, T& handler) {
  // The handler is captured by reference and must live as long as the touched object; here it sits
  // on that object or on its parent.
  o.AddComponent<engine::UIControl>(size).onClick.Add([&handler] { handler.OnClick(); });
}

// The first overlay hangs on the friends button at the bottom of the map: its card stands above its
// anchor so that it stays on the screen.
constexpr Vec3 kOverlay1Card{0, 1.25f, 0};

GameObject& BuildOverlay1(engine::World& w) {
  GameObject& o = w.CreateObject(kOverlay1);
  auto& handler = o.AddComponent<Tutorial_01_Pet>();
  GameObject& card = w.CreateObject("Card", &o);
  // The card is 1.4 high and centred 1.25 up, so it spans 0.55 to 1.95 above the anchor.
  card.transform().SetLocalPosition(kOverlay1Card);
  card.AddComponent<engine::SpriteRenderer>("Tutorial_Panel").SetDrawSize(kOverlaySize);
  GameObject& text = w.CreateObject("Text", &card);
  text.transform().SetLocalPosition({0, 0, -0.1f});
  text.AddComponent<engine::TextRenderer>("Play with your friends!\nTap to close.", 0.24f,
                                          engine::Color{0.35f, 0.2f, 0.05f, 1});
  // The card takes the touches, but the handler sits on the root, where the blind's click looks
  // for it.
  TapArea(card, kOverlaySize, handler);
  return o;
}

GameObject& BuildOverlay2(engine::World& w) {
  GameObject& o = w.CreateObject(kOverlay2);
  o.AddComponent<engine::SpriteRenderer>("Tutorial_Panel").SetDrawSize(kOverlaySize);
  GameObject& text = w.CreateObject("Text", &o);
  text.transform().SetLocalPosition({0, 0, -0.1f});
  text.AddComponent<engine::TextRenderer>("Meet your pet!\nTap to go on.", 0.24f, engine::Color{0.35f, 0.2f, 0.05f, 1});
  TapArea(o, kOverlaySize, o.AddComponent<Tutorial_02_Pet>());
  return o;
}

// An overlay's blind: the dimmer picture, taking the touches so that the map under it stays still; a
// tap on it counts as a tap on the overlay it belongs to (`Overlay`, its parent).
template <class Overlay>
GameObject& BuildBlind(engine::World& w, const char* name) {
  GameObject& o = w.CreateObject(name);
  o.AddComponent<engine::SpriteRenderer>(name).SetDrawSize(kBlindSize);
  o.AddComponent<engine::UIControl>(kBlindSize).onClick.Add([&o] {
    // Looked up at each tap, because the blind is built without a parent and gets its overlay only
    // when spawned. Without a parent or a matching component the tap does nothing.
    engine::Transform* parent = o.transform().parent();
    if (auto* overlay = parent ? parent->gameObject().GetComponent<Overlay>() : nullptr) overlay->OnClick();
  });
  return o;
}

GameObject& BuildCentre(engine::World& w) {
  GameObject& o = w.CreateObject(kCentre);
  o.AddComponent<engine::SpriteRenderer>(kCentre).SetDrawSize(kBlindSize);
  // The centre is spawned without an overlay, so it carries its own handler instead of searching
  // its parent.
  TapArea(o, kBlindSize, o.AddComponent<GradientCenter>());
  return o;
}

}  // namespace

void TutorialManagerForWorldMap::RegisterTemplates() {
  engine::Pool& pool = engine::Pools::Get(kPool);
  auto reg = [&pool](const char* name, engine::Pool::Factory f) {
    // Skipping known names lets this method be called repeatedly; the first factory registered
    // under a name stays.
    if (!pool.HasTemplate(name)) pool.RegisterTemplate(name, std::move(f));
  };
  reg(kOverlay1, BuildOverlay1);
  reg(kOverlay2, BuildOverlay2);
  reg(kCentre, BuildCentre);
  // The template argument must be the component of the overlay this blind is spawned under, or
  // taps on the blind find no handler.
  reg(kBlind1, [](engine::World& w) -> GameObject& { return BuildBlind<Tutorial_01_Pet>(w, kBlind1); });
  reg(kBlind2, [](engine::World& w) -> GameObject& { return BuildBlind<Tutorial_02_Pet>(w, kBlind2); });
}

void TutorialManagerForWorldMap::TurnOff() {
  GameStartDatas::isPetTutorialShowing = false;
  // The blind goes back first because it is a child of the overlay; otherwise the overlay would
  // return to the pool with the blind still attached.
  Return(background);
  Return(currerntTutorial);
}

void TutorialManagerForWorldMap::TurnOn_TutorialPet_1() {
  PetLog("TutorialManagerForWorldMap / TurnOn_TutorialPet_1");
  // Has to precede the flag below, since TurnOff sets it to false.
  TurnOff();
  GameStartDatas::isPetTutorialShowing = true;
  Popup_Life_Store::CloseAllWithLifeStore();
  GameObject* friends = world().Find("Btn_Friends");
  if (!friends) {
    engine::Log::Error("TutorialManagerForWorldMap / TurnOn_TutorialPet_1 : no \"Btn_Friends\" on the map");
    // Nothing was spawned, so the flag is taken back and the tutorial does not count as showing.
    GameStartDatas::isPetTutorialShowing = false;
    return;
  }
  GameObject* overlay = SpawnPlaced(kOverlay1, &friends->transform(), kOverlay1Pos, &kOne);
  currerntTutorial = engine::ObjectRef(overlay);
  if (!overlay) return;
  background = engine::ObjectRef(SpawnPlaced(kBlind1, &overlay->transform(), kBlind1Pos, nullptr));
}

void TutorialManagerForWorldMap::TurnOn_TutorialPet_2() {
  PetLog("TutorialManagerForWorldMap / TurnOn_TutorialPet_2");
  TurnOff();
  GameStartDatas::isPetTutorialShowing = true;
  GameObject* overlay = SpawnPlaced(kOverlay2, nullptr, kOverlay2Pos, &kOne);
  currerntTutorial = engine::ObjectRef(overlay);
  if (!overlay) return;
  background = engine::ObjectRef(SpawnPlaced(kBlind2, &overlay->transform(), kBlind2Pos, &kOne));
}

void TutorialManagerForWorldMap::TurnOn_BlindGradientCenter() {
  PetLog("TutorialManagerForWorldMap / TurnOn_BlindGradientCenter");
  TurnOff();
  GameStartDatas::isPetTutorialShowing = true;
  // The centre is kept in the background slot, with no current tutorial beside it, so the ordinary
  // TurnOff also removes it.
  background = engine::ObjectRef(SpawnPlaced(kCentre, nullptr, kCentrePos, &kOne));
}

void TutorialManagerForWorldMap::TurnOff_Tutorial_Pet_1() {
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  TurnOff();
  Popup_Life_Store::CloseAllWithLifeStore();
}

void TutorialManagerForWorldMap::TurnOff_Tutorial_Pet_2() {
  TurnOff();
  // This calls TurnOff again, which finds both references already empty, and then raises the
  // showing flag once more for the centre.
  TurnOn_BlindGradientCenter();
}

void Tutorial_01_Pet::OnClick() {
  PetLog("Tutorial_01_Pet");
  if (TutorialManagerForWorldMap* m = Manager()) m->TurnOff_Tutorial_Pet_1();
}

void Tutorial_02_Pet::OnClick() {
  PetLog("Tutorial_02_Pet / OnClick ");
  if (TutorialManagerForWorldMap* m = Manager()) m->TurnOff_Tutorial_Pet_2();
}

void GradientCenter::OnClick() {
  PetLog("GradientCenter / OnClick");
  // TurnOff hands this very object back to the pool, so the rest of the method works through the
  // singletons and touches no members.
  if (TutorialManagerForWorldMap* m = Manager()) m->TurnOff();
  Wimbro2::GameStart::GameStart* start = Wimbro2::GameStart::GameStart::Instance();
  IRVManager* irv = start ? start->mIRVManager.get() : nullptr;
  // A missing GameStart or IRVManager counts as no network, so the connection popup is tried in
  // that case too.
  if (irv && irv->IsNetworkAvailable()) return;
  if (auto* scenes = Wimbro2::GameStart::SceneManager::FindInstance()) scenes->HideLoadingScene();
  Popup_Life_Store::CloseAllWithLifeStore();
  PopupManager* pm = PopupManager::FindInstance();
  // Each link may be null: without a popup manager, a popup or its component, the method ends
  // without calling SetPopup.
  GameObject* popup = pm ? pm->TurnOn(PopupManager::PopupType::ConnectLost) : nullptr;
  if (auto* lost = popup ? popup->GetComponent<Popup_Connectlost>() : nullptr) lost->SetPopup();
}
