#pragma once
#include "engine/Math.h"

namespace Zorvane::Util {

/// How a canvas scales against its reference resolution.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

/// The UI scale formula of a canvas that scales with the screen size.
class CanvasUtils {
 public:
  /// The scale for a width x height screen against `referenceResolution`: match mode blends the width
  /// and height ratios by `matchWidthOrHeight` (0 width, 1 height) on a log scale, expand takes the
  /// smaller ratio, shrink the larger. Another mode throws std::invalid_argument.
  static float GetScaleFactor(int width, int height, engine::Vec2 referenceResolution, float matchWidthOrHeight,
                              ScreenMatchMode mode);
};

}  // namespace Zorvane::Util
