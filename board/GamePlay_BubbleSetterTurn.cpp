#include "board/GamePlay_BubbleSetter.h"

void GamePlay_BubbleSetter::CheckBossModeChange() {}
void GamePlay_BubbleSetter::RotatingT3HoneyChipStart() {}
void GamePlay_BubbleSetter::Check_IceBubble() {}
