#pragma once

/// The play screen's frame in the play scene "GamePlay": the step "stage.playscreen" (order 390, after
/// the HUD and the boosters' bars) adds
/// - the background "Background" (Background_Manager with its sprite renderer) under the holder
///   "Background_Set", which stands behind everything the play scene draws;
/// - the HUD anchoring "GamePlay_UIManager" with its three camera anchors: the top bar "Top_UI" at the
///   view's middle (its children are laid out from there), the bottom bar "Bottom_UI" (made when the
///   scene has none yet) at the view's bottom edge and the options gear "Btn_Option" at its upper-right
///   corner, each where it stands;
/// - the debug buttons "GamePlay_TestButton" with "Btn_ForceClear" and "Btn_ForceEnd", inactive.
struct PlayScreenSteps {
  /// Adds the step to the play scene's builder (once).
  static void Add();
};
