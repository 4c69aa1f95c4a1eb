#pragma once
#include <cstdint>

namespace Zorvane::Ads {

/// The kinds of ad the advertising layer serves. Interstitial and Reward fill the screen.
enum class AdType : int32_t { None = 0, Interstitial = 1, Reward = 2, Banner = 3, MREC = 4 };

}  // namespace Zorvane::Ads
