#pragma once

/// Adds to the play scene the in-game purchase popup ("Popup_Ingame_item"): its dimmer, the five booster
/// pages ("Popup_Ingame_item_01" .. "_05") with three offer slots each, the five-more-bubbles page
/// ("Popup_fail") with the retry wheel's button, and the top bar; and the pool templates of the
/// extra-moves effects.
struct StageEndSteps {
  /// Registers the scene steps (once; later calls change nothing).
  static void Add();
};
