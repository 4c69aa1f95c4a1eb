#pragma once
#include "framework/ads/MockUpAdvertisement.h"

namespace Zorvane::Ads {

/// The mock-up source's medium rectangle: ready at once, every show succeeds.
class MockUpMRECAdvertisement : public MockUpAdvertisement {};

}  // namespace Zorvane::Ads
