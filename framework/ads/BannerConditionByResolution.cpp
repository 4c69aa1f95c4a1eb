/*
 * Compares the screen's height / width with the set ratio to decide whether a banner fits.
 */
#include "framework/ads/BannerConditionByResolution.h"

#include "engine/Screen.h"

namespace Zorvane::Ads {

bool BannerConditionByResolution::CanShowBanner() const {
  const float width = static_cast<float>(engine::Screen::width());
  if (width <= 0) return false;
  // Strictly above: at the default 1.5, 1920 / 1080 = 1.78 passes and 1500 / 1000 does not.
  return _aspectRatio < static_cast<float>(engine::Screen::height()) / width;
}

}  // namespace Zorvane::Ads
