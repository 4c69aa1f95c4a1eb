#include "stage/GamePlay_ScoreManager.h"

#include "board/GameUtils.h"
#include "engine/render/TextRenderer.h"

void GamePlay_ScoreManager::Force_Start() {
  Current_Score = 0;
  if (Current_Score_txt_Port) Current_Score_txt_Port->SetText("0");
}

void GamePlay_ScoreManager::AddScore(int score) {
  Current_Score += score;
  if (Current_Score_txt_Port) Current_Score_txt_Port->SetText(GameUtils::InsertComma(Current_Score));
}
