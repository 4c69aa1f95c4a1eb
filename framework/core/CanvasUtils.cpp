/*
 * Reduces the screen size to one ratio per axis, then combines both as the mode asks.
 */
#include "framework/core/CanvasUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Zorvane::Util {

float CanvasUtils::GetScaleFactor(int width, int height, engine::Vec2 referenceResolution, float matchWidthOrHeight,
                                  ScreenMatchMode mode) {
  const float a = static_cast<float>(width) / referenceResolution.x;
  const float b = static_cast<float>(height) / referenceResolution.y;
  switch (mode) {
    case ScreenMatchMode::MatchWidthOrHeight:
      // A 200 x 100 screen against 100 x 100 gives a = 2 and b = 1; a match of 0.5 yields about
      // 1.41.
      return std::pow(a, 1.0f - matchWidthOrHeight) * std::pow(b, matchWidthOrHeight);
    case ScreenMatchMode::Expand:
      return std::min(a, b);
    case ScreenMatchMode::Shrink:
      return std::max(a, b);
  }
  // Reached only by a value outside the enumerators.
  throw std::invalid_argument("screen match mode not supported");
}

}  // namespace Zorvane::Util
