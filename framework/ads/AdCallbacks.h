#pragma once
#include <functional>

#include "framework/ads/AdType.h"

namespace Zorvane::Ads {

/// Ends a show request: (success, cancelled, the ad type).
using ResultCallback = std::function<void(bool success, bool cancelled, AdType type)>;

/// A callback without arguments: event handlers, and the fallback a source calls when it cannot show.
using Action = std::function<void()>;

}  // namespace Zorvane::Ads
