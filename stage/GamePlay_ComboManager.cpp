#include "stage/GamePlay_ComboManager.h"

void GamePlay_ComboManager::Force_Start() {}
void GamePlay_ComboManager::AddCombo(Bubble&) {}
void GamePlay_ComboManager::RemoveCombo() {}
void GamePlay_ComboManager::Combo_Reset() {}
