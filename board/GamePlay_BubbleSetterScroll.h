#pragma once
#include <optional>

/// Seams of the board scroll that tests set.
struct BoardScrollHooks {
  /// Tests only: when set, stands for the ad manager's banner flag in the board scroll.
  static inline std::optional<bool> bannerShowing;
};
