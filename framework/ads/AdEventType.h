#pragma once
#include <cstdint>

namespace Zorvane::Ads {

/// Kinds of ad event of the common placements.
enum class AdEventType : int32_t { CommonInterstitial = 0, CommonReward = 1, CommonBanner = 2 };

}  // namespace Zorvane::Ads
