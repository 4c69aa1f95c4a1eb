#include "framework/ads/CombinedAdvertisementsService.h"

namespace Zorvane::Ads {

void CombinedAdvertisementsService::Initialize() {}

bool CombinedAdvertisementsService::IsAvailable() const { return false; }

bool CombinedAdvertisementsService::IsAdReady(AdType) const { return false; }

void CombinedAdvertisementsService::Register(AdType type, const std::string& adUnit) {
  const int t = static_cast<int>(type);
  if (type != AdType::None && !adUnit.empty() && t >= 1 && t <= 4) _adsTable.insert(type);
}

void CombinedAdvertisementsService::Show(AdType type, const ResultCallback& resultCallback, const std::any&) {
  // Without an available source nothing can be shown: the request ends at once.
  if (resultCallback) resultCallback(false, false, type);
}

void CombinedAdvertisementsService::LoadAd(AdType) {}

void CombinedAdvertisementsService::CloseAds(AdType) {}

bool CombinedAdvertisementsService::IsAdsShowing(AdType) const { return false; }

AdRect CombinedAdvertisementsService::GetBannerSize() const { return {}; }

}  // namespace Zorvane::Ads
