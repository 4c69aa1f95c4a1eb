#pragma once

/// The character's and the combo presentation's part of the play scene "GamePlay": the step
/// "stage.character" (order 310, after the stage managers) adds the shooter character "Darari_Set"
/// (its animator with one state per animation kind), the combo text "Combo_Eff", and the praise and
/// fever component "GamePlay_Fever" with its praise words, fever effects and pot overlays (under
/// "Pot_Set"), and hands the combo manager its fever and text.
struct CharacterSteps {
  /// Adds the step to the play scene's builder (once).
  static void Add();
};
