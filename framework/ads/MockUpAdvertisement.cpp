/*
 * Answers a show request with success inside the Show call itself, so no callback or running state
 * is kept between calls.
 */
#include "framework/ads/MockUpAdvertisement.h"

namespace Zorvane::Ads {

void MockUpAdvertisement::Initialize(AdType type, const std::string& adUnit) {
  _adType = type;
  _adUnitId = adUnit;
}

void MockUpAdvertisement::Show(const ResultCallback& callback, const std::any&) {
  if (callback) callback(true, false, _adType);
}

DateTime MockUpAdvertisement::GetWatchedTime() const { return DateTime::Now(); }

}  // namespace Zorvane::Ads
