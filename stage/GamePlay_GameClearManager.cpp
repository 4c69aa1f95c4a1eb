#include "stage/GamePlay_GameClearManager.h"

void GamePlay_GameClearManager::Force_Start() {}
void GamePlay_GameClearManager::SetBossGameMode() {}
void GamePlay_GameClearManager::SetHoneyChipGameMode() {}
void GamePlay_GameClearManager::SetClearCount() {}
void GamePlay_GameClearManager::Before_ClearCheck() {}
void GamePlay_GameClearManager::Check_GameClear() {}
void GamePlay_GameClearManager::MoveToLobby() {}
