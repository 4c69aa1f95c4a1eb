#include "stage/GamePlay_UIManager.h"

// Filled in next.
void GamePlay_UIManager::Force_Start() {}
void GamePlay_UIManager::UseFireBallItem() {}
void GamePlay_UIManager::TestResetBtn() {}
