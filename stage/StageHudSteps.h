#pragma once

/// The score HUD, the goal card and the options gear of the play scene "GamePlay":
/// - "stage.hud.templates" (order 170): the star effects "Eff_scorestar", "Star_Obj" and
///   "Eff_scorestar_get" on "PoolManager" (those missing);
/// - "stage.hud" (order 320, after the stage managers): under "Top_UI" the score text
///   "Current_Score_txt", the gauge "Score_Guage" with its mask "Score_Guage_Mask" and the six markers
///   "star_1_On" ... "star_3_Off", the star-effect holder "Effect_Set", all handed to the score manager;
///   and the goal card "Popup_GameMode" (InGame_PopupManager) with the backdrop "Black_BG" (a control
///   over the whole screen, so nothing is touched while the card shows), the background "Popup_BG",
///   the five mode cards and their text items; and at the strip's right end the options gear
///   "Btn_Option" with its four children, their hide and show points, the background
///   "img_Option_On_Background" and the backdrop "Black_BG" (a control over the whole screen, so the
///   board takes no touch while the menu is open), handed to the stage controller and the clear manager.
struct StageHudSteps {
  /// Adds the HUD's steps to the play scene's builder (once).
  static void Add();
};
