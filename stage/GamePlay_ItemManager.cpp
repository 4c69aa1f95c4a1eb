#include "stage/GamePlay_ItemManager.h"

void GamePlay_ItemManager::Force_Start() {}
void GamePlay_ItemManager::FindObstacle_SwatterSetting() {}
void GamePlay_ItemManager::FireBall_Item_BT_Used() {}
void GamePlay_ItemManager::RainBow_Item_BT_Used() {}
