/*
 * Classifies a screen from its pixel size and dots per inch. A 2048 x 1536 screen at 264 dpi has a
 * side ratio of 1.33 and a diagonal of about 9.7 inches, so it counts as a tablet; dividing longer
 * by shorter side makes rotation irrelevant.
 */
#include "crosspromo/network/DeviceDetectingUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"

namespace Zorvane::CrossPromotion::Utils {

float DeviceDetectingUtils::DeviceDiagonalSizeInInches() {
  const float dpi = engine::Screen::dpi();
  const float w = static_cast<float>(engine::Screen::width()) / dpi;
  const float h = static_cast<float>(engine::Screen::height()) / dpi;
  return std::sqrt(w * w + h * h);
}

bool DeviceDetectingUtils::IsTablet() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const bool squareEnough = std::max(w, h) / std::min(w, h) < 2.0f;
  const bool bigEnough = DeviceDiagonalSizeInInches() > 6.5f;
  return squareEnough && bigEnough;
}

}  // namespace Zorvane::CrossPromotion::Utils
