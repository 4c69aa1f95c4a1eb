#include "stage/GamePlay_ItemManager.h"

#include "data/JSON_Exchange_Honey_Root.h"
#include "engine/GameObject.h"

// Filled in next.
GamePlay_ItemManager* GamePlay_ItemManager::FindInstance() {
  engine::World* w = engine::World::Current();
  engine::GameObject* o = w ? w->Find("GamePlay_ItemManager") : nullptr;
  return o ? o->GetComponent<GamePlay_ItemManager>() : nullptr;
}
void GamePlay_ItemManager::Update() {}
void GamePlay_ItemManager::Force_Start() {}
void GamePlay_ItemManager::UseItem_Rainbow() {}
void GamePlay_ItemManager::UseItem_LongGuide() {}
void GamePlay_ItemManager::UseItem_Hammer() {}
void GamePlay_ItemManager::UseItem_Swatter() {}
void GamePlay_ItemManager::UseItem_Fireball() {}
void GamePlay_ItemManager::CancelItem_Rainbow() {}
void GamePlay_ItemManager::CancelItem_Fireball() {}
void GamePlay_ItemManager::CancelItem_Hammer() {}
void GamePlay_ItemManager::CancelSelectedItem() {}
void GamePlay_ItemManager::SetItemCountText() {}
void GamePlay_ItemManager::FindObstacle_SwatterSetting() {}
void GamePlay_ItemManager::Play_Hammer() {}
engine::Routine GamePlay_ItemManager::Play_Swatter() { co_return; }
void GamePlay_ItemManager::FireBall_Item_BT_Used() {}
void GamePlay_ItemManager::RainBow_Item_BT_Used() {}
