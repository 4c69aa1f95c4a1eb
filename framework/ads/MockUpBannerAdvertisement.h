#pragma once
#include "framework/ads/MockUpAdvertisement.h"

namespace Zorvane::Ads {

/// The mock-up source's banner: ready at once, every show succeeds.
class MockUpBannerAdvertisement : public MockUpAdvertisement {};

}  // namespace Zorvane::Ads
