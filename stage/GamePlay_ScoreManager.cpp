#include "stage/GamePlay_ScoreManager.h"

void GamePlay_ScoreManager::Force_Start() { Current_Score = 0; }
void GamePlay_ScoreManager::AddScore(int score) { Current_Score += score; }
