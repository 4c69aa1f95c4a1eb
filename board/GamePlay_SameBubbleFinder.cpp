#include "board/GamePlay_SameBubbleFinder.h"

#include "board/Bubble.h"

// The searches come with the matching: until then no landing matches.
bool GamePlay_SameBubbleFinder::CheckSameBubble(Bubble&) { return false; }
bool GamePlay_SameBubbleFinder::TestCheckRainbowBubble(Bubble&) { return false; }
bool GamePlay_SameBubbleFinder::CkeckBombBubble(Bubble&) { return false; }
bool GamePlay_SameBubbleFinder::CkeckFeatherBubble(Bubble&) { return false; }
