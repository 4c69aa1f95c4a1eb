/*
 * Keeps one lives store panel and shows it over the popup manager's dimmer. Open spawns the panel
 * or takes the one held in gStore, switches it to the basic box and starts the pop-in. Choosing a
 * box also refills its prices and takes its effect points again, so the three points belong to the
 * box chosen last. Shown and CloseAllWithLifeStore work on the same gStore reference.
 */
#include "shell/popups/Popup_Life_Store.h"

#include <string>

#include "data/LocalDataManager.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/BtnPopupTarget.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace {
// The panel spawned by Open, kept for the next opening.
engine::Ref<Popup_Life_Store> gStore;

// The texts come in offer order: index 0 takes item row 1, index 1 row 2 and index 2 row 3. A
// missing row is logged and leaves its text empty, a row without a price empties it silently, and
// a null text is skipped.
void FillPrices(engine::TextRenderer* a, engine::TextRenderer* b, engine::TextRenderer* c) {
  auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM();
  engine::TextRenderer* texts[] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    const auto* row = spec ? spec->Find(k + 1) : nullptr;
    if (!row) engine::Log::Warning("Popup_Life_Store : no item row " + std::to_string(k + 1));
    if (texts[k]) texts[k]->SetText(row ? row->normal_price.value_or("") : "");
  }
}

void SetActive(const engine::ObjectRef& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}

// The world position of the box's child `box`/`img`, or of the box itself when it lacks them.
engine::Vec3 EffectPoint(const engine::ObjectRef& boxRef, int k) {
  engine::GameObject* box = boxRef.get();
  if (!box) return {};
  // For k = 2 the path is "Box_Life_02", then "Img_Life_02" inside it.
  const std::string n = "0" + std::to_string(k);
  if (engine::Transform* b = box->transform().Find("Box_Life_" + n))
    if (engine::Transform* img = b->Find("Img_Life_" + n)) return img->position();
  return box->transform().position();
}
}  // namespace

void Popup_Life_Store::SetBasic() {
  SetActive(lifeBoxBasic, true);
  SetActive(lifeBoxAds, false);
  SetLifePrice();
  // The points are copies of world positions, so they do not follow the panel if it moves
  // afterwards.
  lifeEffectStartPoint_1 = EffectPoint(lifeBoxBasic, 1);
  lifeEffectStartPoint_2 = EffectPoint(lifeBoxBasic, 2);
  lifeEffectStartPoint_3 = EffectPoint(lifeBoxBasic, 3);
}

void Popup_Life_Store::SetAds() {
  SetActive(lifeBoxAds, true);
  SetActive(lifeBoxBasic, false);
  SetAdsLifePrice();
  lifeEffectStartPoint_1 = EffectPoint(lifeBoxAds, 1);
  lifeEffectStartPoint_2 = EffectPoint(lifeBoxAds, 2);
  lifeEffectStartPoint_3 = EffectPoint(lifeBoxAds, 3);
}

void Popup_Life_Store::SetLifePrice() {
  FillPrices(buy5LivesBtnPrice_TextMesh.get(), buy10LivesBtnPrice_TextMesh.get(), buy15LivesBtnPrice_TextMesh.get());
}

void Popup_Life_Store::SetAdsLifePrice() {
  FillPrices(Ads_buy5LivesBtnPrice_TextMesh.get(), Ads_buy10LivesBtnPrice_TextMesh.get(),
             Ads_buy15LivesBtnPrice_TextMesh.get());
}

void Popup_Life_Store::Close() {
  gameObject().SetActive(false);
  PopupManager* pm = PopupManager::FindInstance();
  // The dimmer is shared with the manager's popups, so it must stay on while one of them is
  // current.
  if (pm && pm->currentPopupType == PopupManager::PopupType::None) SetActive(pm->imgPopupBlind, false);
}

Popup_Life_Store* Popup_Life_Store::Open() {
  PopupManager* pm = PopupManager::FindInstance();
  if (!pm) {
    engine::Log::Warning("Popup_Life_Store / Open : there is no popup manager");
    return nullptr;
  }
  Popup_Life_Store* store = gStore.get();
  // Runs for the first opening, and again whenever gStore no longer yields a panel.
  if (!store) {
    engine::Pool& pool = engine::Pools::Get("PoolManager");
    engine::GameObject* popups = pm->popups_Transform.get();
    if (!popups) popups = pm->world().Find("Popups");
    engine::GameObject* o =
        pool.HasTemplate(kTemplate) ? pool.Spawn(kTemplate, popups ? &popups->transform() : nullptr) : nullptr;
    store = o ? o->GetComponent<Popup_Life_Store>() : nullptr;
    if (!store) {
      engine::Log::Warning("Popup_Life_Store / Open : no lives store template in \"PoolManager\"");
      return nullptr;
    }
    o->transform().SetLocalPosition({0, 0, 0});
    gStore = engine::Ref<Popup_Life_Store>(store);
  }
  AudioPlay_Manager::Lobby_Play_ShowPopup();
  SetActive(pm->imgPopupBlind, true);
  // Comes before the pop-in, which begins at scale 0: at that scale the children's world positions
  // would all fall on the panel's own origin.
  store->SetBasic();
  BtnPopupTarget::PopupTarget(&store->gameObject());
  return store;
}

Popup_Life_Store* Popup_Life_Store::Shown() {
  Popup_Life_Store* store = gStore.get();
  // Tests the whole hierarchy, so a panel under an inactive parent counts as closed.
  return store && store->gameObject().activeInHierarchy() ? store : nullptr;
}

void Popup_Life_Store::CloseAllWithLifeStore() {
  // Deactivates the panel directly rather than through Close, so this step leaves the dimmer alone
  // and works without a popup manager.
  if (Popup_Life_Store* store = Shown()) store->gameObject().SetActive(false);
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOffAll();
}
