#pragma once

/// The play scene's objects of the stage end: the end wall "Endless_Wall", the bonus-time banner
/// "Bonus_BubbleTime", the acorn bonus texts "Bonus_Combo_1", "_2", "_4", "_5" and the pot score texts
/// "Pot_Score_1" to "_5", handed to the effect manager.
struct StageEffectSteps {
  /// Adds the play scene step "stage.effects.objects" (order 320, after the managers).
  static void Add();
};
