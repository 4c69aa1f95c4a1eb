#pragma once
#include <cstdint>

namespace Zorvane::CrossPromotion::Data {

/// The cross-promotion network's own placement types (the ad layer's Zorvane::Ads::AdType numbers them
/// differently and maps them).
enum class AdType : int32_t { None = 0, Banner = 1, Interstitial = 2, Reward = 3 };

/// The kind of creative an ad carries.
enum class AdResourceType : int32_t { None = 0, Image = 1, Video = 2 };

/// Why a load failed.
enum class AdErrorType : int32_t {
  NetworkError = 0,
  NetworkResultEmpty = 1,
  NetworkResultException = 2,
  NoAdData = 3,
  NoAdResource = 4,
  NotSupportResource = 5,
  ResourceNotPrepared = 6,
  TimeOutVideoPrepare = 7,
};

}  // namespace Zorvane::CrossPromotion::Data
