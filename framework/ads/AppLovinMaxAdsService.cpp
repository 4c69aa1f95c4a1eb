/*
 * Routes ad requests to one object per ad type, kept in a table that Register fills and the other
 * calls look up. Initialize starts the SDK and, when it reports back, runs the waiting handlers.
 * Show needs both an initialised SDK and a registered type; without either the request goes to the
 * fallback or is answered as failed. The remaining queries accept unregistered types and return a
 * neutral value for them.
 */
#include "framework/ads/AppLovinMaxAdsService.h"

#include <algorithm>

#include "crosspromo/network/DeviceDetectingUtils.h"
#include "data/BuildSettings.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "framework/ads/AppLovinMaxBannerAds.h"
#include "framework/ads/AppLovinMaxInterstitialAds.h"
#include "framework/ads/AppLovinMaxMRECAds.h"
#include "framework/ads/AppLovinMaxRewardedAds.h"
#include "platform/AdMediationSdk.h"

namespace Zorvane::Ads {

using platform::AdMediationSdk;

// An empty key is only logged: the service is still built, and Initialize passes the empty key on.
// Both pointers are borrowed and handed to the ad objects made later, so they must outlive this
// service.
AppLovinMaxAdsService::AppLovinMaxAdsService(Util::ICoroutineManager* coroutineManager,
                                             GameEvent::IGameEventManager* gameEventManager)
    : _sdkKey(BuildSettings::GetString(kSdkKeySetting).value_or("")),
      _coroutineManager(coroutineManager),
      _gameEventManager(gameEventManager) {
  if (_sdkKey.empty()) engine::Log::Warning("AppLovinMaxAdsService: the build settings give no SDK key");
}

// The SDK event is static and its handler captures this, so it has to be removed before the object
// goes.
AppLovinMaxAdsService::~AppLovinMaxAdsService() { AdMediationSdk::OnSdkInitialized().Remove(this); }

// An empty handler is dropped here because calling an empty std::function throws. A handler added
// after the SDK has reported is not run at once; it waits for the next report.
void AppLovinMaxAdsService::AddOnInitializedEvent(const void* owner, Action handler) {
  if (handler) OnInitializedEvent.emplace_back(owner, std::move(handler));
}

void AppLovinMaxAdsService::RemoveOnInitializedEvent(const void* owner) {
  std::erase_if(OnInitializedEvent, [owner](const auto& entry) { return entry.first == owner; });
}

void AppLovinMaxAdsService::Initialize() {
  // Removing first keeps a repeated Initialize from leaving two handlers. The subscription comes
  // before InitializeSdk so that a report made during that call is not missed.
  AdMediationSdk::OnSdkInitialized().Remove(this);
  AdMediationSdk::OnSdkInitialized().Add(this, [this] {
    AdMediationSdk::OnSdkInitialized().Remove(this);
    // Taken out first: a handler may add another one, which waits for the next initialisation.
    auto handlers = std::exchange(OnInitializedEvent, {});
    // This loop walks a local list, so a handler that calls RemoveOnInitializedEvent cannot
    // disturb it, nor can it stop another handler of the same round.
    for (const auto& [owner, handler] : handlers) handler();
  });
  AdMediationSdk::SetSdkKey(_sdkKey);
  AdMediationSdk::InitializeSdk();
}

bool AppLovinMaxAdsService::IsAvailable() const { return AdMediationSdk::IsSdkInitialized(); }

IAdvertisement* AppLovinMaxAdsService::ad(AdType type) const {
  auto it = _adsTable.find(type);
  return it == _adsTable.end() ? nullptr : it->second.get();
}

bool AppLovinMaxAdsService::IsAdReady(AdType type) const {
  IAdvertisement* object = ad(type);
  return object && object->IsAdReady();
}

void AppLovinMaxAdsService::Register(AdType type, const std::string& adUnit) {
  // The first unit registered for a type stays: a later call with another unit id changes nothing.
  if (adUnit.empty() || _adsTable.contains(type)) return;
  std::unique_ptr<IAdvertisement> object;
  switch (type) {
    case AdType::Interstitial: object = std::make_unique<AppLovinMaxInterstitialAds>(_coroutineManager); break;
    case AdType::Reward: object = std::make_unique<AppLovinMaxRewardedAds>(_coroutineManager); break;
    case AdType::Banner: object = std::make_unique<AppLovinMaxBannerAds>(_coroutineManager, _gameEventManager); break;
    case AdType::MREC: object = std::make_unique<AppLovinMaxMRECAds>(_coroutineManager); break;
    case AdType::None: return;
  }
  object->Initialize(type, adUnit);
  // The object enters the table only after its Initialize, so until then ad(type) still returns
  // null.
  _adsTable.emplace(type, std::move(object));
}

void AppLovinMaxAdsService::Show(AdType type, const ResultCallback& resultCallback, const Action& fallbackCallback,
                                 const std::any& adEventData) {
  IAdvertisement* object = IsAvailable() ? ad(type) : nullptr;
  if (!object) {
    // Just one of the two callbacks runs. With a fallback given, resultCallback is left untouched
    // here, and answering the caller becomes the fallback's job.
    if (fallbackCallback) {
      fallbackCallback();
    } else if (resultCallback) {
      resultCallback(false, false, type);
    }
    return;
  }
  const bool fullScreen = type == AdType::Interstitial || type == AdType::Reward;
  // A running full-screen object answers the new request itself with (false, false).
  if (object->IsRunning() && !fullScreen) return;
  object->Show(resultCallback, adEventData);
}

void AppLovinMaxAdsService::LoadAd(AdType type) {
  if (IAdvertisement* object = ad(type)) object->LoadAd();
}

void AppLovinMaxAdsService::CloseAds(AdType type) {
  IAdvertisement* object = ad(type);
  // The running check matters for the banner, whose Close fires HideBannerEvent each time it is
  // called, even when no banner was up.
  if (object && object->IsRunning()) object->Close();
}

bool AppLovinMaxAdsService::IsAdsShowing(AdType type) const {
  IAdvertisement* object = ad(type);
  return object && object->IsShowing();
}

AdRect AppLovinMaxAdsService::GetBannerSize() const {
  IAdvertisement* banner = ad(AdType::Banner);
  if (!banner || !banner->IsShowing()) return {};
  const engine::Rect layout = AdMediationSdk::GetBannerLayout(banner->GetAdUnitId());
  float factor = kTabletBannerFactor;
  if (!CrossPromotion::Utils::DeviceDetectingUtils::IsTablet()) {
    const float inches = static_cast<float>(engine::Screen::width()) / engine::Screen::dpi();
    // A screen 1080 pixels wide at 400 dpi is 2.7 inches, so the factor is 2.7 and an adaptive
    // height of 50 gives 135. At 1440 pixels and 640 dpi the 2.25 inches are raised to 2.5.
    factor = std::min(std::max(inches, kMinBannerFactor), kMaxBannerFactor);
  }
  const float height = factor * AdMediationSdk::GetAdaptiveBannerHeight();
  return {layout.x, -layout.y, layout.width, height};
}

DateTime AppLovinMaxAdsService::GetWatchedTime(AdType type) const {
  IAdvertisement* object = ad(type);
  // Without an object the current time is returned, so a caller measuring the time since the last
  // ad gets about zero.
  return object ? object->GetWatchedTime() : DateTime::Now();
}

}  // namespace Zorvane::Ads
