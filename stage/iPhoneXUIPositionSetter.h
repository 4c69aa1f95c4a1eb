#pragma once

/// The safe-area margin of the play screen's bars: how far the top HUD bar (and the in-game purchase
/// popup's bar) move in from the screen's edge for a notch.
class iPhoneXUIPositionSetter {
 public:
  /// The margin of the top (`isTop`) or the bottom edge in native pixels: 0 on every screen, as the
  /// play area is laid out inside the safe area already.
  static float iPhoneXMargin(bool isTop);
};
