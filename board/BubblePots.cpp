#include "board/Bubble.h"

void Bubble::OnFallingTrigger(engine::Collider2D&) {}
