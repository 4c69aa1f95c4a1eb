#include "stage/InGame_PopupItem.h"

#include "board/BoardLog.h"
#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "data/LocalDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/TextRenderer.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_GameClearManager.h"

namespace {
void SetActive(engine::ObjectRef& r, bool on) {
  if (engine::GameObject* o = r.get()) o->SetActive(on);
}

void StopInGameMusic() {
  AudioPlay_Manager::InGame_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_BGM_Stop();
  AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_BGM_Stop();
  AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
}
}  // namespace

InGame_PopupItem* InGame_PopupItem::FindInstance() {
  engine::World* w = engine::World::Current();
  engine::GameObject* o = w ? w->Find("Popup_Ingame_item") : nullptr;
  return o ? o->GetComponent<InGame_PopupItem>() : nullptr;
}

void InGame_PopupItem::Popup_Buy_Item(const std::string& mode) {
  is5BubblesOn = false;
  SetActive(Balck_BG, true);
  SetActive(Top_Bar, true);
  GamePlayDatas::isBuying = false;
  AudioPlay_Manager::Btn_Click();
  // The booster pages join with the boosters' purchase; until then their modes open nothing.
  if (mode != "Plus_bubble5") return;
  SetActive(item_5Bubbles, true);
  StopInGameMusic();
  AudioPlay_Manager::InGame_BuyItemRequest_BGM_Play();
  if (auto spec = Tarvello::LocalData::LocalDataManager::Load_SPEC_ITEM())
    if (const auto* row = spec->Find(11)) {
      const std::string price = row->normal_price.value_or("");
      if (text5BubblesPrice) text5BubblesPrice->SetText(price);
      BoardLog::InGame("specItem.SPEC_ITEM_Dic[11].normal_price / " + price);
    }
  is5BubblesOn = true;
  itemId = "Plus_bubble5";
  GamePlayDatas::currentIngamePopupState = INGAME_POPUP_STATE::PLUS_5;
}

void InGame_PopupItem::Close_Popup(bool isCloseMove5) {
  GamePlayDatas::currentIngamePopupState = INGAME_POPUP_STATE::NONE;
  if (itemId == "Plus_bubble5" && isFailSound) {
    AudioPlay_Manager::InGame_Play_GameFailPopupClose();
    StopInGameMusic();
    AudioPlay_Manager::InGame_BuyItemRequest_BGM_Stop();
  } else {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
  }
  SetActive(Balck_BG, false);
  SetActive(Top_Bar, false);
  if (isCloseMove5) SetActive(item_5Bubbles, false);
  if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOff(PopupManager::PopupType::HoneyStore);
  isFailSound = true;
}

void InGame_PopupClose::ClosePopup() {
  if (InGame_PopupItem* item = InGame_PopupItem::FindInstance()) item->Close_Popup(true);
  engine::Transform* parent = transform().parent();
  if (parent && parent->gameObject().name() == "Popup_fail") {
    GamePlay_GameClearManager* clear = nullptr;
    if (InGame_PopupItem* item = InGame_PopupItem::FindInstance())
      clear = FindIfEmpty(item->gamePlay_GameClearManager, "GamePlay_GameClearManager");
    if (clear) clear->After_5Plus_Close();
  }
  // The booster pages' stuck-offer retry and give-up join with the stuck offer.
}

// Filled in next.
void InGame_PopupItem::Start() {}
void InGame_PopupItem::SetItemBox(const std::string&) {}
void InGame_PopupItem::Buy_Item_Type1() {}
void InGame_PopupItem::Buy_Item_Type2() {}
void InGame_PopupItem::Buy_Item_Type3() {}
void InGame_PopupItem::Buy_Item() {}
int InGame_PopupItem::GetItemPrice(int) { return 0; }
void InGame_PopupItem::BuyItem(int, int) {}
void InGame_PopupItem::Popup_Buy_Honey() {}
void InGame_PopupItem::Click_Retry() {}
void InGame_PopupItem::Click_Close() {}
void InGame_PopupItem::AddMoreMove() {}
void InGame_PopupItem::SetTopUIText() {}
void InGame_PopupItem::PrintTextHoneyCount() {}
void InGame_PopupItem::Open_SuccessPopup() {}
void InGame_PopupItem::SetEventDeco(engine::GameObject*) {}
engine::Routine InGame_PopupItem::Delay_Retry() { co_return; }
engine::Routine InGame_PopupItem::Delay_Close() { co_return; }
void InGame_PopupFailed::OnEnable() {}
void InGame_PopupFailed::UpdateButtonState() {}
