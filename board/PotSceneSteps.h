#pragma once

/// The bottom of the play scene "GamePlay": the step "board.pots" puts the five pots, the acorns, the
/// pot covers and the bottom and emergency walls where falling bubbles meet them.
struct PotSceneSteps {
  /// Adds the step to the play scene's builder (once).
  static void Add();
};
