#include "board/GamePlay_DestroyBubble.h"

#include "board/Bubble.h"

void GamePlay_DestroyBubble::Start() {}
void GamePlay_DestroyBubble::Force_Start() {}
void GamePlay_DestroyBubble::ResetBubble(int, int) {}
void GamePlay_DestroyBubble::CheckRemainBubbleColorCount() {}
void GamePlay_DestroyBubble::CheckObstacleCount() {}
void GamePlay_DestroyBubble::Check_Ant_Obstacle() {}
void GamePlay_DestroyBubble::Check_Flybug_Obstacle() {}
void GamePlay_DestroyBubble::Check_Cicada_Obstacle() {}
void GamePlay_DestroyBubble::Check_DungBeetle_Obstacle() {}
void GamePlay_DestroyBubble::FieldInsectsTurn() {}
