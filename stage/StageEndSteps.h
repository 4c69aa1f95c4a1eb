#pragma once

/// Adds to the play scene what the end of a stage needs: the in-game purchase popup
/// ("Popup_Ingame_item") with its five-more-bubbles page ("Popup_fail") and that page's close button.
struct StageEndSteps {
  /// Registers the scene step (once; later calls change nothing).
  static void Add();
};
