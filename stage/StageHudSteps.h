#pragma once

/// The score HUD and the goal card of the play scene "GamePlay":
/// - "stage.hud.templates" (order 170): the star effects "Eff_scorestar", "Star_Obj" and
///   "Eff_scorestar_get" on "PoolManager" (those missing);
/// - "stage.hud" (order 320, after the stage managers): under "Top_UI" the score text
///   "Current_Score_txt", the gauge "Score_Guage" with its mask "Score_Guage_Mask" and the six markers
///   "star_1_On" ... "star_3_Off", the star-effect holder "Effect_Set", all handed to the score manager;
///   and the goal card "Popup_GameMode" (InGame_PopupManager) with the backdrop "Black_BG" (a control
///   over the whole screen, so nothing is touched while the card shows), the background "Popup_BG",
///   the five mode cards and their text items.
struct StageHudSteps {
  /// Adds the HUD's steps to the play scene's builder (once).
  static void Add();
};
