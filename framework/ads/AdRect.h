#pragma once

namespace Zorvane::Ads {

/// The rectangle of a banner on screen: x, y, width, height.
struct AdRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const AdRect&) const = default;
};

}  // namespace Zorvane::Ads
