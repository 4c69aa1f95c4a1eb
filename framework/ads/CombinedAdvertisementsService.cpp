/*
 * Presents many ad sources as one. Questions such as IsAdReady go to the sources in weight order
 * until one says yes, while show, load and close requests go to the type's CombinedAdvertisement,
 * which walks the same shared list. A source has to be added before Register to receive a type's
 * unit, as the unit is passed on only during that call.
 */
#include "framework/ads/CombinedAdvertisementsService.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace Zorvane::Ads {

namespace {
// The sources as they are now: a source's answer may add another one while the list is walked.
std::vector<std::shared_ptr<IAdvertisementsService>> Snapshot(const std::vector<CombinedAdvertisementServiceInfo>& list) {
  // The copied pointers also keep the sources alive until the walk is over.
  std::vector<std::shared_ptr<IAdvertisementsService>> services;
  services.reserve(list.size());
  for (const auto& entry : list) services.push_back(entry.Service);
  return services;
}
}  // namespace

void CombinedAdvertisementsService::AddService(int weight, std::shared_ptr<IAdvertisementsService> service) {
  if (!service) {
    engine::Log::Error("combined ads: a null ad source was not added");
    return;
  }
  _advertisementsServices->emplace_back(weight, std::move(service));
  // operator< puts the higher weight first, so weights 1, 5 and 3 end up as 5, 3, 1.
  std::sort(_advertisementsServices->begin(), _advertisementsServices->end());
}

void CombinedAdvertisementsService::Initialize() {
  for (const auto& service : Snapshot(*_advertisementsServices)) service->Initialize();
}

bool CombinedAdvertisementsService::IsAvailable() const {
  for (const auto& service : Snapshot(*_advertisementsServices)) {
    if (service->IsAvailable()) return true;
  }
  return false;
}

bool CombinedAdvertisementsService::IsAdReady(AdType type) const {
  for (const auto& service : Snapshot(*_advertisementsServices)) {
    if (service->IsAdReady(type)) return true;
  }
  return false;
}

bool CombinedAdvertisementsService::IsAdsShowing(AdType type) const {
  for (const auto& service : Snapshot(*_advertisementsServices)) {
    if (service->IsAdsShowing(type)) return true;
  }
  return false;
}

void CombinedAdvertisementsService::Register(AdType type, const std::string& adUnit) {
  // The sources get the unit first, because creating the combined ad below loads the type in them
  // straight away.
  for (const auto& service : Snapshot(*_advertisementsServices)) service->Register(type, adUnit);
  // A repeated type keeps its combined ad, and with it a request in progress, though the sources
  // have been handed the new unit.
  if (type == AdType::None || adUnit.empty() || _adsTable.contains(type)) return;
  if (auto ad = CreateAdsPoolObj(type)) _adsTable.emplace(type, std::move(ad));
}

std::unique_ptr<ICombinedAdvertisement> CombinedAdvertisementsService::CreateAdsPoolObj(AdType type) const {
  switch (type) {
    case AdType::Interstitial:
    case AdType::Reward:
    case AdType::Banner:
    case AdType::MREC: {
      auto ad = std::make_unique<CombinedAdvertisement>(_advertisementsServices);
      // Runs before the ad is in _adsTable, so combinedAd(type) still gives null while these first
      // loads are asked for.
      ad->Initialize(type);
      return ad;
    }
    case AdType::None: break;
  }
  return {};
}

ICombinedAdvertisement* CombinedAdvertisementsService::combinedAd(AdType type) const {
  auto it = _adsTable.find(type);
  return it == _adsTable.end() ? nullptr : it->second.get();
}

void CombinedAdvertisementsService::Show(AdType type, const ResultCallback& resultCallback, const std::any& adEventData) {
  ICombinedAdvertisement* ad = combinedAd(type);
  if (ad && IsAvailable()) {
    ad->Show(resultCallback, adEventData);
    return;
  }
  // The caller is answered here as well, so it does not wait on a request that no source was
  // given.
  if (resultCallback) resultCallback(false, false, type);
}

void CombinedAdvertisementsService::LoadAd(AdType type) {
  // An unregistered type is ignored, as there is no callback to answer.
  if (ICombinedAdvertisement* ad = combinedAd(type)) ad->LoadAd();
}

void CombinedAdvertisementsService::CloseAds(AdType type) {
  if (ICombinedAdvertisement* ad = combinedAd(type)) ad->Close();
}

AdRect CombinedAdvertisementsService::GetBannerSize() const {
  for (const auto& service : Snapshot(*_advertisementsServices)) {
    if (service->IsAdsShowing(AdType::Banner)) return service->GetBannerSize();
  }
  return {};
}

DateTime CombinedAdvertisementsService::GetWatchedTime(AdType) const {
  engine::Log::Error("combined ads: GetWatchedTime is not implemented");
  return DateTime::Now();
}

}  // namespace Zorvane::Ads
