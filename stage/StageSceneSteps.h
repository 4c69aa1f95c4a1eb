#pragma once

/// The stage flow's part of the play scene "GamePlay": the step "stage.managers" (order 300) puts the
/// stage controller GamePlay_Main on the root and the stage managers on their named objects
/// ("GamePlay_GameClearManager", "GamePlay_ComboManager", "GamePlay_EffectManager",
/// "GamePlay_ItemManager", "GamePlay_ScoreManager") and the board scaler on "GameScale".
struct StageSceneSteps {
  /// Adds the stage's steps to the play scene's builder (once).
  static void Add();
};
