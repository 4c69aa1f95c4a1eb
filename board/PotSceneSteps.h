#pragma once
#include "engine/Math.h"

/// The bottom of the play scene "GamePlay": the step "board.pots" puts the pot row "Pot_Set" under
/// "GameScale": the five pots "Hole_1" to "Hole_5" (triggers, left to right), the acorns "Bonus_1",
/// "Bonus_2", "Bonus_4", "Bonus_5" (solid, hidden), the eight pot covers "Pot_Cover_N" and
/// "Pot_Cover_N_P" (sloped solid lids towards the middle pot, hidden) with their openings, two side
/// rails, the floor "Bottom_Wall" and the catching triggers "Emergency_Wall" below the floor and beside
/// the screen. Every
/// surface a falling bubble can meet slopes off or lets it through, so nothing holds one up.
struct PotSceneSteps {
  /// World x of the middle of pot 1 to 5 and the y of the pots' top edge.
  static constexpr float kPotX[5] = {-2.56f, -1.28f, 0.0f, 1.28f, 2.56f};
  static constexpr float kPotTop = -4.25f;
  /// World place of the acorn over pot 1, 2, 4 or 5 (index 0 to 4, the middle unused). Their x lies
  /// midway between the x of two board columns, so no bubble falls dead on an acorn's top.
  static constexpr float kAcornX[5] = {-2.5175f, -1.1925f, 0.0f, 1.1925f, 2.5175f};
  static constexpr float kAcornY = -3.3f;

  /// Adds the step to the play scene's builder (once).
  static void Add();
};
