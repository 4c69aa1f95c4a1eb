/*
 * Runs the in-game shop popup: it opens a page, prices it from the item tables, buys with honey
 * and leads out of a lost stage. Popup_Buy_Item keeps the open page in itemId, and the buying,
 * pricing and closing methods work from that string, so a page has to be opened first. SetItemBox
 * notes which price row stands in each slot, a buy button copies its slot's key to p_idx_type, and
 * Buy_Item reads that offer again before GamePlay_ItemManager gets the purchase. The close button
 * closes the popup, then acts on its parent's name.
 */
#include "stage/InGame_PopupItem.h"

#include "board/BoardLog.h"
#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "data/LocalDataManager.h"
#include "data/NumberText.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/TextRenderer.h"
#include "shell/GameDataManager.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/StringExt.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"

using engine::GameObject;
using GPD = GamePlayDatas;
using PT = PopupManager::PopupType;

namespace {

// The booster pages: the mode that opens each, its booster id, its page and slots, and its popup state.
struct Page {
  const char* mode;
  int id;
  // Pointers to members: a loop over the table reaches the objects of the popup at hand with
  // this->*p.page, so a booster needs one table row and no branch of its own.
  engine::ObjectRef InGame_PopupItem::*page;
  InGame_PopupItem::Slots InGame_PopupItem::*slots;
  INGAME_POPUP_STATE state;
};
constexpr Page kPages[] = {
    {"Rainbow", 9, &InGame_PopupItem::item_Rainbow, &InGame_PopupItem::Rainbow, INGAME_POPUP_STATE::RAINBOW},
    {"LongGuide", 7, &InGame_PopupItem::item_LongGuide, &InGame_PopupItem::LongGuide, INGAME_POPUP_STATE::LONG_GUIDE},
    {"Hammer", 8, &InGame_PopupItem::item_Hammer, &InGame_PopupItem::Hammer, INGAME_POPUP_STATE::HONEY_DIPPER},
    {"Swatter", 10, &InGame_PopupItem::item_Swatter, &InGame_PopupItem::Swatter, INGAME_POPUP_STATE::SWATTER},
    {"Fireball", 13, &InGame_PopupItem::item_Fireball, &InGame_PopupItem::Fireball, INGAME_POPUP_STATE::FIRE_BALL},
};
constexpr int kFiveMoreBubblesId = 11;

// Returns a pointer into kPages, so callers may keep it and compare it with the address of a row.
// "Plus_bubble5" has no row and gives nullptr, which is how callers tell the five-more-bubbles
// page from a booster page.
const Page* PageOf(const std::string& mode) {
  for (const Page& p : kPages)
    if (mode == p.mode) return &p;
  return nullptr;
}

void SetActive(engine::ObjectRef& r, bool on) {
  if (GameObject* o = r.get()) o->SetActive(on);
}

void SetText(engine::TextRenderer* t, const std::string& text) {
  if (t) t->SetText(text);
}

// Stops all five tracks without asking which one is playing, so callers need not know the fever
// stage.
void StopInGameMusic() {
  AudioPlay_Manager::InGame_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
}

int Honey() { return Tarvello::LocalData::UserDataManager::Instance()->Data().Honey.Value(); }

// Nothing for an absent text as well as for one that TryInt can't read, so callers have a single
// failure to check.
std::optional<int> Number(const Tarvello::LocalData::Text& text) {
  return text ? Tarvello::LocalData::NumberText::TryInt(*text) : std::nullopt;
}

// An absent value reads as "0", which means not on sale; any text other than "0" means on sale.
bool OnSale(const Tarvello::LocalData::SPEC_ITEM_ITEM& row) { return row.onsale.value_or("0") != "0"; }

// Group "0", or no group, means that the booster's own row holds its one offer. Any other group
// names the rows of the price table that belong to it.
bool SingleOffer(const Tarvello::LocalData::SPEC_ITEM_ITEM& row) { return row.p_grp.value_or("0") == "0"; }

// The slot object of slot k: the parent of its count text.
GameObject* SlotObject(InGame_PopupItem::Slots& s, int k) {
  // The slot is found through its count text, so a slot without that text or without a parent
  // gives nullptr and is neither shown nor hidden.
  engine::TextRenderer* count = s.itemcount[k].get();
  engine::Transform* parent = count ? count->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

void ShowSlot(InGame_PopupItem::Slots& s, int k, bool on) {
  if (GameObject* slot = SlotObject(s, k)) slot->SetActive(on);
}

// One slot's texts: the count, then the plain price or, on sale, the sale box with both prices and the
// slot's sale tag.
void FillSlot(InGame_PopupItem::Slots& s, int k, bool onsale, const std::string& normalPrice,
              const std::string& salePrice, const std::string& count) {
  SetText(s.itemcount[k].get(), "x " + count);
  // On sale the plain price is blanked, because the sale box shows the normal price beside the
  // reduced one.
  SetText(s.Honeycount[k].get(), onsale ? "" : normalPrice);
  if (GameObject* box = s.Honeycount_SaleRoot[k].get()) {
    box->SetActive(onsale);
    if (onsale) {
      if (engine::Transform* t = box->transform().Find("Text_Sale"))
        SetText(t->gameObject().GetComponent<engine::TextRenderer>(), salePrice);
      if (engine::Transform* t = box->transform().Find("Text_Normal"))
        SetText(t->gameObject().GetComponent<engine::TextRenderer>(), normalPrice);
    }
  }
  if (GameObject* slot = SlotObject(s, k))
    if (engine::Transform* tag = slot->transform().Find("SaleTag")) tag->gameObject().SetActive(onsale);
}

}  // namespace

InGame_PopupItem* InGame_PopupItem::FindInstance() {
  return ComponentOnObject<InGame_PopupItem>("Popup_Ingame_item");
}

void InGame_PopupItem::Start() {
  SetTopUIText();
  if (auto* anchor = ComponentOf<engine::CameraAnchor>(Anchor_TopUI)) {
    if (GameObject* cam = FindSceneObject("MainCamera2d")) anchor->SetAnchorCamera(cam->GetComponent<engine::Camera>());
    // The top margin of a notched screen: none on the screens this game supports.
    anchor->SetOffset({0, 0});
  }
  // Called only to fill the reference early. Later calls reuse it and search the scene again only
  // while it is empty.
  Darari();
  FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager");
  FindIfEmpty(gamePlay_Main, "GamePlay");
}

GameObject* InGame_PopupItem::Darari() {
  if (!darariAnimation_Manager.get()) darariAnimation_Manager = engine::ObjectRef(FindSceneObject("Darari_Set"));
  return darariAnimation_Manager.get();
}

void InGame_PopupItem::Popup_Buy_Item(const std::string& mode) {
  is5BubblesOn = false;
  SetActive(Balck_BG, true);
  SetActive(Top_Bar, true);
  // Opening a page makes its buy buttons live again: Buy_Item sets this flag on the first press
  // and ignores presses while it is set.
  GPD::isBuying = false;
  AudioPlay_Manager::Btn_Click();
  if (const Page* open = PageOf(mode)) {
    // One pass shows the chosen page and hides the others, so no page of an earlier opening stays
    // beneath it.
    for (const Page& p : kPages) SetActive(this->*p.page, &p == open);
    SetActive(item_5Bubbles, false);
    itemId = mode;
    SetItemBox(mode);
    GPD::currentIngamePopupState = open->state;
    return;
  }
  // An unknown mode ends here, with itemId, the pages and the popup state as they were.
  if (mode != "Plus_bubble5") return;
  for (const Page& p : kPages) SetActive(this->*p.page, false);
  SetActive(item_5Bubbles, true);
  // The stage's tracks stop before the offer's own music starts, so that the two don't overlap.
  // Close_Popup stops the offer's music when the offer is declined.
  StopInGameMusic();
  AudioPlay_Manager::InGame_BuyItemRequest_BGM_Play();
  if (auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM())
    if (const auto* row = spec->Find(kFiveMoreBubblesId)) {
      const std::string price = row->normal_price.value_or("");
      SetText(text5BubblesPrice, price);
      BoardLog::InGame("specItem.SPEC_ITEM_Dic[11].normal_price / " + price);
    }
  is5BubblesOn = true;
  itemId = "Plus_bubble5";
  GPD::currentIngamePopupState = INGAME_POPUP_STATE::PLUS_5;
}

// Fills the slots in one of two ways. A single offer uses slot 0 alone with the booster's own row;
// a grouped booster shows three slots, filled from the price rows of its group.
void InGame_PopupItem::SetItemBox(const std::string& mode) {
  const Page* found = PageOf(mode);
  // A mode without a row falls back to the first one, Rainbow.
  const Page& page = found ? *found : kPages[0];
  Slots& s = this->*page.slots;
  auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM();
  const auto* row = spec ? spec->Find(page.id) : nullptr;
  if (!row) return;
  const bool onsale = OnSale(*row);
  if (SingleOffer(*row)) {
    ShowSlot(s, 0, true);
    ShowSlot(s, 1, false);
    ShowSlot(s, 2, false);
    // The single offer counts its normal number whether on sale or not.
    FillSlot(s, 0, onsale, row->normal_price.value_or(""), row->sale_price.value_or(""), row->normal_cnt.value_or(""));
    return;
  }
  for (int k = 0; k < 3; ++k) ShowSlot(s, k, true);
  auto prices = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM_PRICE_M();
  if (!prices || !prices->SPEC_ITEM_PRICE_M_Dic) return;
  int k = 0;
  // Rows are taken in table order until three slots are filled, and each slot's row key is kept
  // for its buy button. If the group's rows have keys 4, 5 and 6, p_idx_type_index becomes {4, 5,
  // 6}, and the second button buys row 5.
  for (const auto& entry : *prices->SPEC_ITEM_PRICE_M_Dic) {
    if (k == 3) break;
    if (!entry.value || entry.value->p_grp != row->p_grp) continue;
    const auto& offer = *entry.value;
    FillSlot(s, k, onsale, offer.normal_price.value_or(""), offer.sale_price.value_or(""),
             (onsale ? offer.sale_cnt : offer.normal_cnt).value_or(""));
    p_idx_type_index[k] = entry.key;
    ++k;
  }
}

// The key has to be copied before Buy_Item runs, since Buy_Item takes no argument and reads
// p_idx_type. On a single-offer page the key may be left from another page; ShownOffer ignores it
// there.
void InGame_PopupItem::Buy_Item_Type1() {
  p_idx_type = p_idx_type_index[0];
  Buy_Item();
}

void InGame_PopupItem::Buy_Item_Type2() {
  p_idx_type = p_idx_type_index[1];
  Buy_Item();
}

void InGame_PopupItem::Buy_Item_Type3() {
  p_idx_type = p_idx_type_index[2];
  Buy_Item();
}

// Reads the tables again instead of the texts on the page, by the same sale and group rules as
// SetItemBox, so the charge matches what is shown. A single offer with normal price 30, sale price
// 20 and normal count 3 gives {20, 3} on sale and {30, 3} otherwise. A grouped offer switches its
// count too.
std::optional<InGame_PopupItem::Offer> InGame_PopupItem::ShownOffer(int item, int key) const {
  auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM();
  const auto* row = spec ? spec->Find(item) : nullptr;
  if (!row) return std::nullopt;
  const bool onsale = OnSale(*row);
  std::optional<int> price, count;
  if (SingleOffer(*row)) {
    price = Number(onsale ? row->sale_price : row->normal_price);
    count = Number(row->normal_cnt);
  } else {
    auto prices = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM_PRICE_M();
    const auto* offer = prices ? prices->Find(key) : nullptr;
    if (!offer) return std::nullopt;
    price = Number(onsale ? offer->sale_price : offer->normal_price);
    count = Number(onsale ? offer->sale_cnt : offer->normal_cnt);
  }
  // A price without a count, or the reverse, is no offer: nothing may be charged with half of it
  // known.
  if (!price || !count) return std::nullopt;
  return Offer{*price, *count};
}

// Works on the page named by itemId. The five-more-bubbles page has no row in kPages, so it gives
// 0 here, and Buy_Item reads its price separately.
int InGame_PopupItem::GetItemPrice(int key) {
  const Page* page = PageOf(itemId);
  auto offer = page ? ShownOffer(page->id, key) : std::nullopt;
  return offer ? offer->price : 0;
}

// Doesn't compare the price with the player's honey; Buy_Item does that before it calls here.
void InGame_PopupItem::BuyItem(int item, int key) {
  auto offer = ShownOffer(item, key);
  if (!offer) return;
  if (GamePlay_ItemManager* items = GamePlay_ItemManager::FindInstance()) items->BuyItem(item, offer->count, offer->price);
}

// Each path keeps the same order: read the price, compare it with the honey, raise the loading
// screen, hand over the purchase. The honey isn't reduced here; the price goes to
// GamePlay_ItemManager along with the item.
void InGame_PopupItem::Buy_Item() {
  if (GPD::isBuying) return;
  GPD::isBuying = true;
  AudioPlay_Manager::Btn_Click();
  const int honey = Honey();
  auto toHoneyStore = [] {
    if (PopupManager* pm = PopupManager::FindInstance()) {
      // The store is turned on last, after the other popups have been closed.
      pm->TurnOffAll();
      pm->TurnOn(PT::HoneyStore);
    }
  };
  auto* scenes = Wimbro2::GameStart::SceneManager::FindInstance();
  if (const Page* page = PageOf(itemId)) {
    // The offer is read before anything starts: a missing row charges nothing and leaves no loading
    // screen up.
    auto offer = ShownOffer(page->id, p_idx_type);
    if (!offer) {
      engine::Log::Warning("In-game purchase: " + itemId + " has no readable offer for price row " +
                           std::to_string(p_idx_type) + "; nothing bought");
      return;
    }
    // Honey equal to the price is enough: 20 buys an offer of 20, while 19 leads to the store.
    if (honey < offer->price) return toHoneyStore();
    if (scenes) scenes->ShowLoadingScene();
    BuyItem(page->id, p_idx_type);
    return;
  }
  if (itemId != "Plus_bubble5") return;
  auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM();
  const auto* row = spec ? spec->Find(kFiveMoreBubblesId) : nullptr;
  const std::optional<int> price = row ? Number(row->normal_price) : std::nullopt;
  if (!price) {
    engine::Log::Warning("In-game purchase: the five-more-bubbles offer (item 11) has no readable price; nothing bought");
    return;
  }
  if (honey < *price) return toHoneyStore();
  if (scenes) scenes->ShowLoadingScene();
  // Only z changes, as in AddMoreMove; x and y keep the character where it stands.
  if (GameObject* darari = Darari()) {
    engine::Vec3 p = darari->transform().localPosition();
    darari->transform().SetLocalPosition({p.x, p.y, 0});
  }
  if (GamePlay_ItemManager* items = GamePlay_ItemManager::FindInstance())
    items->BuyItem(kFiveMoreBubblesId, 1, *price);
}

void InGame_PopupItem::Popup_Buy_Honey() {
  SetActive(Balck_BG, true);
  SetActive(Top_Bar, true);
  if (PopupManager* pm = PopupManager::FindInstance()) {
    pm->TurnOffAll();
    pm->TurnOn(PT::HoneyStore);
  }
  AudioPlay_Manager::Btn_Click();
}

// With isCloseMove5 false the five-more-bubbles page keeps its state while everything else closes.
void InGame_PopupItem::Close_Popup(bool isCloseMove5) {
  GPD::currentIngamePopupState = INGAME_POPUP_STATE::NONE;
  // itemId still names the page being closed, so this branch is for a declined five-more-bubbles
  // offer. With isFailSound false even that page closes with the ordinary sound, and the music is
  // left alone.
  if (itemId == "Plus_bubble5" && isFailSound) {
    AudioPlay_Manager::InGame_Play_GameFailPopupClose();
    StopInGameMusic();
    AudioPlay_Manager::InGame_BuyItemRequest_BGM_Stop();
  } else {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
  }
  SetActive(Balck_BG, false);
  SetActive(Top_Bar, false);
  for (const Page& p : kPages) SetActive(this->*p.page, false);
  if (isCloseMove5) SetActive(item_5Bubbles, false);
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOff(PT::HoneyStore);
  // Set back on every close, so a false value holds for one close only.
  isFailSound = true;
}

void InGame_PopupItem::Click_Retry() {
  AudioPlay_Manager::Lobby_Play_GamePlay_Click();
  StartRoutine("Delay_Retry", Delay_Retry());
  Tarvello::LocalData::UserDataManager::Instance()->Save();
}

// isRetrying stays true from the start of the routine until the wait ends, and is cleared before
// Force_Start begins the stage again. The stage is reset first, and the popups close only after
// the 1.5 seconds.
engine::Routine InGame_PopupItem::Delay_Retry() {
  GPD::isRetrying = true;
  if (GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager"))
    clear->ReSetInGame();
  co_await engine::Seconds(1.5);
  GPD::isRetrying = false;
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOff(PT::All);
  if (GamePlay_Main* main = FindIfEmpty(gamePlay_Main, "GamePlay")) main->Force_Start();
}

void InGame_PopupItem::Click_Close() {
  AudioPlay_Manager::Btn_Click();
  // Set at once, ahead of the delay, so it is in place well before Delay_Close calls MoveToLobby.
  GameStartDatas::currentWorldMapState = GameStartDatas::WorldMapState::STATE_STAGE_FAILED;
  StartRoutine("Delay_Close", Delay_Close());
}

engine::Routine InGame_PopupItem::Delay_Close() {
  if (GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager"))
    clear->ReSetInGame();
  co_await engine::Seconds(1.5);
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOff(PT::All);
  // Looked up again after the wait instead of keeping the pointer from before it, since the object
  // may be gone by then.
  if (GamePlay_GameClearManager* clear = FindIfEmpty(gamePlay_GameClearManager, "GamePlay_GameClearManager"))
    clear->MoveToLobby();
}

void InGame_PopupItem::AddMoreMove() {
  GPD::currentIngamePopupState = INGAME_POPUP_STATE::PLUS_5;
  if (GameObject* darari = Darari()) {
    engine::Vec3 p = darari->transform().localPosition();
    darari->transform().SetLocalPosition({p.x, p.y, 0});
  }
}

// The text shows the honey as it was at this call and doesn't follow later changes.
// PrintTextHoneyCount and Open_SuccessPopup come here to refresh it.
void InGame_PopupItem::SetTopUIText() { SetText(honey_count.get(), StringExt::NumToString(Honey())); }

void InGame_PopupItem::PrintTextHoneyCount() { SetTopUIText(); }

void InGame_PopupItem::Open_SuccessPopup() { SetTopUIText(); }

void InGame_PopupItem::SetEventDeco(GameObject*) {}

// The popup closes first, while itemId and isFailSound still describe the page; only then does the
// parent's name decide what follows. A button without a parent just closes the popup.
void InGame_PopupClose::ClosePopup() {
  InGame_PopupItem* item = InGame_PopupItem::FindInstance();
  if (item) item->Close_Popup(true);
  engine::Transform* parent = transform().parent();
  const std::string page = parent ? parent->gameObject().name() : "";
  if (page == "Popup_fail") {
    // The five-more-bubbles offer is declined.
    GamePlay_GameClearManager* clear = nullptr;
    if (item) clear = FindIfEmpty(item->gamePlay_GameClearManager, "GamePlay_GameClearManager");
    if (clear) clear->After_5Plus_Close();
    return;
  }
  bool boosterPage = false;
  for (const char* name : {"Popup_Ingame_item_01", "Popup_Ingame_item_02", "Popup_Ingame_item_03",
                           "Popup_Ingame_item_04", "Popup_Ingame_item_05"})
    boosterPage = boosterPage || page == name;
  // A booster page opened from the stuck offer ends the level as that offer chose.
  if (boosterPage && GPD::isAfterStuck && item) {
    if (GPD::willRetryInStuck)
      item->Click_Retry();
    else
      item->Click_Close();
  }
}

// Runs each time the button is enabled, so the face follows the spins left at that moment.
void InGame_PopupFailed::OnEnable() { UpdateButtonState(); }

void InGame_PopupFailed::UpdateButtonState() {
  // All three are hidden first, so that a face from an earlier call can't stay beside the one
  // chosen below.
  SetActive(goFreeSpinButton, false);
  SetActive(goADFreeSpinButton, false);
  SetActive(goHoneySpinButton, false);
  const RetrySpinInfoManager& spin = GameDataManager::RetrySpinManager;
  if (spin.IsAbleToUseFreeSpin())
    SetActive(goFreeSpinButton, true);
  else if (spin.IsAbleToUseADFreeSpin())
    SetActive(goADFreeSpinButton, true);
  else
    SetActive(goHoneySpinButton, true);
}
