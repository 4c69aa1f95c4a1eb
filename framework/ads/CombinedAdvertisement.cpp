/*
 * Walks one show request down the list of sources until one of them gives a result. Show keeps the
 * request in _fallbackInfo and asks source 0; a fallback, from the source's callback or a
 * cross-promotion event, comes to OnFallback, which repeats the kept request at the next index.
 * The result travels through a chained callback that tells the caller and then clears
 * _fallbackInfo. Initialize must run first, as it sets the type the other calls pass on.
 */
#include "framework/ads/CombinedAdvertisement.h"

#include <utility>

#include "crosspromo/network/CrossPromotionCallbacks.h"

namespace Zorvane::Ads {

using Zorvane::CrossPromotion::Core::CrossPromotionCallbacks;

// _self points back at this object, which is its only lasting owner, so the weak copies in
// callbacks expire with the object.
CombinedAdvertisement::CombinedAdvertisement(std::shared_ptr<const ServiceList> advertisementsServices)
    : _advertisementsServices(std::move(advertisementsServices)), _self(std::make_shared<CombinedAdvertisement*>(this)) {}

CombinedAdvertisement::~CombinedAdvertisement() { LeaveFallbackEvents(); }

void CombinedAdvertisement::LeaveFallbackEvents() {
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Remove(this);
  CrossPromotionCallbacks::OnRewardFallbackEvent.Remove(this);
  CrossPromotionCallbacks::OnBannerFallbackEvent.Remove(this);
}

void CombinedAdvertisement::Initialize(AdType type) {
  _adType = type;
  // Removed first and then added: a second Initialize never holds the handler twice.
  LeaveFallbackEvents();
  auto onFallback = [weak = std::weak_ptr<CombinedAdvertisement*>(_self)] {
    if (auto self = weak.lock()) (*self)->OnFallback();
  };
  switch (type) {
    case AdType::Interstitial: CrossPromotionCallbacks::OnInterstitialFallbackEvent.Add(this, onFallback); break;
    case AdType::Reward: CrossPromotionCallbacks::OnRewardFallbackEvent.Add(this, onFallback); break;
    case AdType::Banner: CrossPromotionCallbacks::OnBannerFallbackEvent.Add(this, onFallback); break;
    // No cross-promotion event is used for MREC, so it falls back only through the callback given
    // to the source.
    case AdType::None:
    case AdType::MREC: break;
  }
  LoadAd();
}

std::shared_ptr<IAdvertisementsService> CombinedAdvertisement::ServiceAt(int index) const {
  // After the last fallback the index is one past the end, which gives null here rather than a
  // read outside the vector.
  if (!_advertisementsServices || index < 0 || index >= static_cast<int>(_advertisementsServices->size())) return {};
  return (*_advertisementsServices)[static_cast<size_t>(index)].Service;
}

void CombinedAdvertisement::Show(const ResultCallback& resultCallback, const std::any& adEventData) {
  // A banner of the source used last is taken down before a new banner request.
  if (auto last = ServiceAt(_currentServiceIndex); last && last->IsAdsShowing(_adType)) last->CloseAds(_adType);
  _currentServiceIndex = 0;

  if (!_advertisementsServices || _advertisementsServices->empty()) {
    if (resultCallback) resultCallback(false, false, _adType);
    return;
  }

  // The caller hears the result first, then the request is over.
  ResultCallback chained = [resultCallback, weak = std::weak_ptr<CombinedAdvertisement*>(_self)](
                               bool success, bool cancelled, AdType type) {
    if (resultCallback) resultCallback(success, cancelled, type);
    if (auto self = weak.lock()) (*self)->OnShowResultEvent(success, cancelled, type);
  };
  // Stored before the source is asked, because the source may fall back inside its own Show call.
  _fallbackInfo.emplace(_adType, chained, adEventData);

  auto first = ServiceAt(0);
  if (first) first->Show(_adType, chained, [weak = std::weak_ptr<CombinedAdvertisement*>(_self)] {
    if (auto self = weak.lock()) (*self)->OnShowFallback();
  }, adEventData);
}

void CombinedAdvertisement::OnFallback() {
  if (!_fallbackInfo) return;  // no request in progress
  // Copies: the result below clears the info while its callback still runs.
  const CrossPromotionFallbackInfo info = *_fallbackInfo;
  // With two sources the index goes 0, 1, 2: the first fallback asks source 1, and the second
  // finds nothing at 2 and ends the request below.
  ++_currentServiceIndex;
  if (auto next = ServiceAt(_currentServiceIndex)) {
    next->Show(info.AdType, info.ResultCallback, [weak = std::weak_ptr<CombinedAdvertisement*>(_self)] {
      if (auto self = weak.lock()) (*self)->OnShowFallback();
    }, info.AdEventData);
    return;
  }
  // This is the chained callback, so it also clears _fallbackInfo by way of OnShowResultEvent.
  if (info.ResultCallback) info.ResultCallback(false, false, _adType);
}

void CombinedAdvertisement::OnShowResultEvent(bool, bool, AdType) { _fallbackInfo.reset(); }

void CombinedAdvertisement::LoadAd() {
  if (!_advertisementsServices) return;
  // Walks a copy, since a source's answer may add another source and move the elements of the
  // shared vector.
  const ServiceList services = *_advertisementsServices;
  for (const auto& entry : services) {
    if (entry.Service) entry.Service->LoadAd(_adType);
  }
}

void CombinedAdvertisement::Close() {
  if (!_advertisementsServices) return;
  const ServiceList services = *_advertisementsServices;
  for (const auto& entry : services) {
    if (entry.Service) entry.Service->CloseAds(_adType);
  }
}

}  // namespace Zorvane::Ads
