#pragma once

namespace Zorvane::CrossPromotion::Utils {

/// Tells tablets from phones by the screen's shape and physical size.
class DeviceDetectingUtils {
 public:
  DeviceDetectingUtils() = delete;

  /// The screen's diagonal in inches: its width and height in pixels over its dots per inch.
  static float DeviceDiagonalSizeInInches();
  /// A tablet: the longer screen side is less than twice the shorter, and the diagonal exceeds 6.5
  /// inches. Both tests are always made.
  static bool IsTablet();
};

}  // namespace Zorvane::CrossPromotion::Utils
