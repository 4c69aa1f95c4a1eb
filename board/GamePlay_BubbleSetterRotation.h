#pragma once
// The honey-chip rotation of the board's end of turn (board-internal).
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

class Bubble;
class GamePlay_BubbleSetter;

namespace BoardRotation {
/// The rotation routine (run on the board builder as "RotatingT3HoneyChip"): holds STATE_SCROLLING,
/// waits 0.5 s, then turns every T3 chip in play with its family by -60 degrees in 0.5 s.
engine::Routine RotatingT3HoneyChip(engine::Ref<GamePlay_BubbleSetter> setter);
/// Collects the chip with every bubble connected to it on the live board into HoneyChip_RotationList
/// (depth first, neighbours in board order); all but the T1 and T3 chips become the chip's children.
void FindHoneyChipFamilyBubble(GamePlay_BubbleSetter& setter, Bubble& honeyChip);
/// The end of a turn: the carried bubbles leave their old cells, go back to the bubble holder and snap
/// into the nearest free cells; the chips' ring cells take the cells they turned onto.
void AfterRotatingT3HoneyChip(GamePlay_BubbleSetter& setter);
}  // namespace BoardRotation
