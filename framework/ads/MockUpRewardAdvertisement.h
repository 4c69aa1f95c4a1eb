#pragma once
#include "framework/ads/MockUpAdvertisement.h"

namespace Zorvane::Ads {

/// The mock-up source's rewarded ad: ready at once, every show succeeds.
class MockUpRewardAdvertisement : public MockUpAdvertisement {};

}  // namespace Zorvane::Ads
