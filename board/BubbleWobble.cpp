// The springy wobble of a landing.
#include "board/Bubble.h"

void Bubble::ShowCollisionAction() {}
void Bubble::SetAroundCollisionBall(int, int) {}
