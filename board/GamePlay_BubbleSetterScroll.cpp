#include "board/GamePlay_BubbleSetter.h"

float GamePlay_BubbleSetter::ScrollTarget(int last) { return (last - 7.65f) * 0.45f - 0.3f; }
engine::Routine GamePlay_BubbleSetter::StartSetBubblePositionTop() { co_return; }
void GamePlay_BubbleSetter::SetBubblePositionTop_Start() {}
void GamePlay_BubbleSetter::StartBubblePositionTopEnd() {}
void GamePlay_BubbleSetter::SetBubblePositionTop() {}
void GamePlay_BubbleSetter::SetBubblePositionTop_Complete() {}
bool GamePlay_BubbleSetter::CheckHoneyChipInActive() { return false; }
int GamePlay_BubbleSetter::GetMakeLastPos() const { return -1; }
