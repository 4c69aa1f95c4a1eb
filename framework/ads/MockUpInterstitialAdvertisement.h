#pragma once
#include "framework/ads/MockUpAdvertisement.h"

namespace Zorvane::Ads {

/// The mock-up source's interstitial: ready at once, every show succeeds.
class MockUpInterstitialAdvertisement : public MockUpAdvertisement {};

}  // namespace Zorvane::Ads
