#pragma once
#include "engine/Math.h"

namespace engine {

/// A rectangle in screen pixels, origin at the bottom-left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

/// The screen the game sees: the play area of 640 x 960 pixels, whatever the window's size (the window
/// scales and letterboxes it). Screen coordinates count pixels from the bottom-left corner, y up.
/// Window coordinates (as in a screenshot or a script) count from the top-left, y down.
class Screen {
 public:
  static int width();
  static int height();
  /// Dots per inch of the play area (phone-like: 200 unless set).
  static float dpi();
  /// The part of the screen not covered by notches: the whole screen on the desktop unless set.
  static Rect safeArea();
  /// Always portrait on the desktop.
  static ScreenOrientation orientation();
  /// The size of the display the game runs on (the play area when there is none).
  static Vec2 currentResolution();

  /// A point of the play area in window coordinates (top-left origin) to screen coordinates, and back.
  static Vec2 FromWindow(Vec2 window) { return {window.x, static_cast<float>(height()) - window.y}; }
  static Vec2 ToWindow(Vec2 screen) { return {screen.x, static_cast<float>(height()) - screen.y}; }

  // Settings for the presenter and for tests.
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect r);
  static void SetCurrentResolution(Vec2 r);
  /// Back to the defaults.
  static void Reset();
};

}  // namespace engine
