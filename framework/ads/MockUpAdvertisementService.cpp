/*
 * Acts as an ad source that needs no network. Register fills a map with one entry per ad type, and
 * Show and LoadAd look the mock up through ad(); when that is null, Show turns to the fallback and
 * LoadAd does nothing. Availability, readiness and the banner rectangle do not depend on what was
 * registered.
 */
#include "framework/ads/MockUpAdvertisementService.h"

#include <utility>

#include "engine/Screen.h"
#include "framework/ads/MockUpBannerAdvertisement.h"
#include "framework/ads/MockUpInterstitialAdvertisement.h"
#include "framework/ads/MockUpMRECAdvertisement.h"
#include "framework/ads/MockUpRewardAdvertisement.h"

namespace Zorvane::Ads {

void MockUpAdvertisementService::AddOnInitializedEvent(const void* owner, Action handler) {
  // Empty handlers are turned away here because Initialize calls each stored one without a check.
  if (handler) OnInitializedEvent.emplace_back(owner, std::move(handler));
}

void MockUpAdvertisementService::RemoveOnInitializedEvent(const void* owner) {
  std::erase_if(OnInitializedEvent, [owner](const auto& entry) { return entry.first == owner; });
}

void MockUpAdvertisementService::Initialize() {
  // Taken out first: a handler may add another one, which waits for the next Initialize.
  auto handlers = std::exchange(OnInitializedEvent, {});
  for (const auto& [owner, handler] : handlers) handler();
}

void MockUpAdvertisementService::Register(AdType type, const std::string& adUnit) {
  // The first registration wins: a later one for the same type keeps the existing entry and its
  // unit.
  if (_adsTable.contains(type)) return;
  std::unique_ptr<IAdvertisement> ad;
  switch (type) {
    case AdType::Interstitial: ad = std::make_unique<MockUpInterstitialAdvertisement>(); break;
    case AdType::Reward: ad = std::make_unique<MockUpRewardAdvertisement>(); break;
    case AdType::Banner: ad = std::make_unique<MockUpBannerAdvertisement>(); break;
    case AdType::MREC: ad = std::make_unique<MockUpMRECAdvertisement>(); break;
    case AdType::None: break;
  }
  if (ad) ad->Initialize(type, adUnit);
  // For AdType::None this stores a null pointer, so isRegistered() gives true while ad() gives
  // null.
  _adsTable.emplace(type, std::move(ad));
}

IAdvertisement* MockUpAdvertisementService::ad(AdType type) const {
  auto it = _adsTable.find(type);
  return it == _adsTable.end() ? nullptr : it->second.get();
}

void MockUpAdvertisementService::Show(AdType type, const ResultCallback& resultCallback, const Action& fallbackCallback,
                                      const std::any& adEventData) {
  // A type recorded without a mock cannot show either: it falls back like an unregistered one.
  if (IAdvertisement* mock = ad(type)) {
    mock->Show(resultCallback, adEventData);
    return;
  }
  if (fallbackCallback) fallbackCallback();
}

void MockUpAdvertisementService::LoadAd(AdType type) {
  if (IAdvertisement* mock = ad(type)) mock->LoadAd();
}

AdRect MockUpAdvertisementService::GetBannerSize() const {
  // A screen 1920 high gives y = -960; the width and height do not change with the screen.
  return {0.0f, -static_cast<float>(engine::Screen::height()) * 0.5f, 320.0f, 100.0f};
}

DateTime MockUpAdvertisementService::GetWatchedTime(AdType) const { return DateTime::Now(); }

}  // namespace Zorvane::Ads
