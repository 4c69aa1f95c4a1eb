#include "data/JSON_Exchange_Honey_Root.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/InGame_PopupItem.h"

// Filled in next.
void GamePlay_ItemManager::BuyItem(int, int, int) {}
void GamePlay_ItemManager::Item_Buy_Result(const Tarvello::LocalData::JSON_Exchange_Honey_Root&) {}
void GamePlay_ItemManager::Buy_Item_Plus5Bubbles() {
  if (InGame_PopupItem* item = InGame_PopupItem::FindInstance()) item->Popup_Buy_Item("Plus_bubble5");
}
engine::Routine GamePlay_ItemManager::ResetPlus5_bubbleEffect(engine::ObjectRef) { co_return; }
