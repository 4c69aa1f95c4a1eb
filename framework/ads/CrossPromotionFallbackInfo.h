#pragma once
#include <any>
#include <utility>

#include "framework/ads/AdCallbacks.h"
#include "framework/ads/AdType.h"

namespace Zorvane::Ads {

/// The show request a combined ad has in progress, kept so that a fallback can hand it to the next
/// source.
struct CrossPromotionFallbackInfo {
  CrossPromotionFallbackInfo(Ads::AdType adType, Ads::ResultCallback resultCallback, std::any adEventData)
      : AdType(adType), ResultCallback(std::move(resultCallback)), AdEventData(std::move(adEventData)) {}

  Ads::AdType AdType;
  Ads::ResultCallback ResultCallback;
  std::any AdEventData;
};

}  // namespace Zorvane::Ads
