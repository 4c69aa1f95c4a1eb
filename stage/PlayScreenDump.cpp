/*
 * Writes a JSON snapshot of the play screen by looking up scene components by object name and
 * reading their current state, without changing the scene. DumpPlayScreen fills its keys one after
 * another; the booster, popup and tutorial parts come from helpers that yield null where their
 * source object is absent. Owned counts and honey come from the local user data, not from the
 * scene, so they are present even when no booster manager exists. The lookups depend on the exact
 * object names given when the scene is built.
 */
#include "stage/PlayScreenDump.h"

#include <string>
#include <string_view>

#include "board/EnumNames.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/TextRenderer.h"
#include "stage/Background_Manager.h"
#include "stage/Darari.h"
#include "stage/DarariAnimation_Manager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/InGame_PopupItem.h"
#include "stage/Tutorial_Manager.h"

using engine::GameObject;

namespace {

// The first object of this name under `obj` (itself included, depth first) that `fits`, active or
// not; an active one wins.
template <class Fits>
GameObject* FindUnder(GameObject& obj, std::string_view name, const Fits& fits, GameObject*& inactive) {
  if (obj.name() == name && fits(obj)) {
    if (obj.activeInHierarchy()) return &obj;
    // An inactive match is remembered and the search goes on, so an active object deeper down or
    // later still wins. The first inactive one is kept, since the caller's pointer is shared by
    // the whole recursion.
    if (!inactive) inactive = &obj;
  }
  for (engine::Transform* c : obj.transform().childList())
    if (GameObject* f = FindUnder(c->gameObject(), name, fits, inactive)) return f;
  return nullptr;
}

// The search includes `under` itself and falls back to the first inactive match, so a hidden
// object is still found; null means that nothing has the name.
GameObject* FindNamed(GameObject& under, std::string_view name) {
  GameObject* inactive = nullptr;
  GameObject* f = FindUnder(under, name, [](GameObject&) { return true; }, inactive);
  return f ? f : inactive;
}

// The component T of the scene object of this name that has one, active or not.
template <class T>
T* ComponentNamed(engine::World& w, std::string_view name) {
  // The component test is part of the match, so an object that shares the name but lacks T is
  // passed over instead of ending the search.
  auto hasT = [](GameObject& o) { return o.GetComponent<T>() != nullptr; };
  // Shared by the loop over the roots, so an active match under a later root beats an inactive one
  // under an earlier root.
  GameObject* inactive = nullptr;
  for (GameObject* r : w.roots())
    if (GameObject* f = FindUnder(*r, name, hasT, inactive)) return f->GetComponent<T>();
  return inactive ? inactive->GetComponent<T>() : nullptr;
}

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

// A text as the player sees it: "" while it is hidden.
std::string ShownText(const engine::TextRenderer* t) { return t && t->isActiveAndEnabled() ? t->text() : ""; }

// A null `under`, an unknown name and an object without a text renderer all give "", the same as a
// hidden text.
std::string ShownTextNamed(GameObject* under, std::string_view name) {
  GameObject* o = under ? FindNamed(*under, name) : nullptr;
  return ShownText(o ? o->GetComponent<engine::TextRenderer>() : nullptr);
}

nlohmann::json Slot(const InGame_PopupItem::Slots& slots, int i) {
  // The slot object is not referenced by the popup; it is taken as the parent of the count text.
  // The count text must therefore stay a direct child of its slot, and "SaleTag" a direct child
  // too for Find to reach it by its plain name. Without a count text the slot reads as not shown.
  engine::TextRenderer* count = slots.itemcount[i].get();
  engine::Transform* parent = count ? count->transform().parent() : nullptr;
  GameObject* slot = parent ? &parent->gameObject() : nullptr;
  GameObject* saleTag = nullptr;
  if (slot)
    if (engine::Transform* t = slot->transform().Find("SaleTag")) saleTag = &t->gameObject();
  GameObject* saleBox = slots.Honeycount_SaleRoot[i].get();
  return {{"shown", Shown(slot)},
          {"count", ShownText(count)},
          {"price", ShownText(slots.Honeycount[i].get())},
          {"sale", ShownTextNamed(saleBox, "Text_Sale")},
          {"normal", ShownTextNamed(saleBox, "Text_Normal")},
          {"saleTag", Shown(saleTag)}};
}

nlohmann::json Boosters(engine::World& w) {
  const GamePlay_ItemManager* items = ComponentNamed<GamePlay_ItemManager>(w, "GamePlay_ItemManager");
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  const Tarvello::LocalData::ITEM_INFO* owned = users ? &users->Data().ItemInfo : nullptr;
  // Ties a JSON key to its count and to the manager's two flags. The flags are member pointers, so
  // the table can be built without a manager and is read through `items` only when there is one.
  struct Booster {
    const char* name;
    const engine::Observable<int32_t>* count;
    const bool GamePlay_ItemManager::*unlocked;
    const bool GamePlay_ItemManager::*armed;
  };
  const Booster all[] = {
      {"Rainbow", owned ? &owned->item_1 : nullptr, &GamePlay_ItemManager::isAvailable_Rainbow,
       &GamePlay_ItemManager::isUsingRainbow},
      {"LongGuide", owned ? &owned->item_2 : nullptr, &GamePlay_ItemManager::isAvailable_LongGuide,
       &GamePlay_ItemManager::isUsingLongGuide},
      {"Hammer", owned ? &owned->item_3 : nullptr, &GamePlay_ItemManager::isAvailable_Hammer,
       &GamePlay_ItemManager::isUsingHammer},
      {"Swatter", owned ? &owned->item_4 : nullptr, &GamePlay_ItemManager::isAvailable_Swatter,
       &GamePlay_ItemManager::isUsingSwatter},
      {"Fireball", owned ? &owned->item_5 : nullptr, &GamePlay_ItemManager::isAvailable_Fireball,
       &GamePlay_ItemManager::isUsingFireball},
  };
  nlohmann::json out = nlohmann::json::object();
  // An empty json value is null, which keeps "no data" apart from a real 0 or false.
  for (const Booster& b : all)
    out[b.name] = {{"count", b.count ? nlohmann::json(b.count->Value()) : nlohmann::json()},
                   {"unlocked", items ? nlohmann::json(items->*b.unlocked) : nlohmann::json()},
                   {"armed", items ? nlohmann::json(items->*b.armed) : nlohmann::json()}};
  return out;
}

nlohmann::json InGamePopup(engine::World& w) {
  // The state is static data and is reported even without a popup object; "page" and "slots" stay
  // null in that case.
  nlohmann::json out{{"state", EnumName(GamePlayDatas::currentIngamePopupState)}, {"page", nullptr}, {"slots", nullptr}};
  InGame_PopupItem* popup = ComponentNamed<InGame_PopupItem>(w, "Popup_Ingame_item");
  if (!popup) return out;
  out["page"] = popup->itemId;
  const std::pair<const engine::ObjectRef*, const InGame_PopupItem::Slots*> pages[] = {
      {&popup->item_Rainbow, &popup->Rainbow}, {&popup->item_LongGuide, &popup->LongGuide},
      {&popup->item_Hammer, &popup->Hammer},   {&popup->item_Swatter, &popup->Swatter},
      {&popup->item_Fireball, &popup->Fireball}};
  // The first page active in the hierarchy supplies the offers and ends the loop. With the
  // five-more page open none of these five is shown, so "slots" stays null while "page" still
  // holds the popup's itemId.
  for (const auto& [page, slots] : pages) {
    if (!Shown(page->get())) continue;
    out["slots"] = nlohmann::json::array({Slot(*slots, 0), Slot(*slots, 1), Slot(*slots, 2)});
    break;
  }
  return out;
}

nlohmann::json Tutorial(engine::World& w) {
  GamePlay_Main* main = ComponentNamed<GamePlay_Main>(w, GamePlayScene::kName);
  Tutorial_Manager* tutorial = main ? main->tutorial_Manager.get() : nullptr;
  // A nullptr converts to JSON null, so callers see the key with a null value rather than no key.
  if (!tutorial) return nullptr;
  return {{"level", tutorial->gameLevel}, {"viewing", tutorial->isTutorialViewing}, {"panels", tutorial->ActivePanelNames()}};
}

}  // namespace

void DumpPlayScreen(engine::World& world, nlohmann::json& out) {
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  out["honey"] = users ? nlohmann::json(users->Data().Honey.Value()) : nlohmann::json();
  out["boosters"] = Boosters(world);
  out["ingame_popup"] = InGamePopup(world);
  out["tutorial"] = Tutorial(world);
  const auto* darari = ComponentNamed<DarariAnimation_Manager>(world, "Darari_Set");
  // The name is copied into a std::string before it becomes JSON, and the lookup accepts an
  // inactive character as well.
  out["character"] = darari ? nlohmann::json(std::string(Darari::Name(darari->CurrentDarariAnimType))) : nlohmann::json();
  const auto* background = ComponentNamed<Background_Manager>(world, "Background");
  out["background"] = background ? nlohmann::json(background->CurrentStageNum) : nlohmann::json();
}
