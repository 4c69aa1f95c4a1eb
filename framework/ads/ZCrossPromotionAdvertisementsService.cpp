/*
 * Routes each ad request to the object registered for its type and reports the cross-promotion
 * network's own state to callers. Register builds an object, starts it and stores it in _adsTable;
 * the calls that act on one type's ad then find it through ad() and fall back to a harmless
 * default when there is none. Show additionally needs the network to be initialised. The network's
 * initialised event reaches the per-owner handlers through RaiseInitialized.
 */
#include "framework/ads/ZCrossPromotionAdvertisementsService.h"

#include <algorithm>

#include "crosspromo/network/CrossPromotionCallbacks.h"
#include "crosspromo/network/CrossPromotionSdk.h"
#include "crosspromo/network/DeviceDetectingUtils.h"
#include "engine/Screen.h"
#include "framework/ads/ZCrossPromotionBannerAds.h"
#include "framework/ads/ZCrossPromotionInterstitialAds.h"
#include "framework/ads/ZCrossPromotionRewardAds.h"

namespace Zorvane::Ads {

using CrossPromotion::Core::CrossPromotionCallbacks;
using CrossPromotion::Core::CrossPromotionSdk;

ZCrossPromotionAdvertisementsService::ZCrossPromotionAdvertisementsService(
    std::string sdkKey, bool debugMode, Util::ICoroutineManager* coroutineManager,
    GameEvent::IGameEventManager* gameEventManager, std::shared_ptr<UserId::IUserInformation> userInformation)
    : _sdkKey(std::move(sdkKey)),
      _debugMode(debugMode),
      _coroutineManager(coroutineManager),
      _gameEventManager(gameEventManager),
      _userInformation(std::move(userInformation)) {}

// The handler added by Initialize captures this, so it has to be removed before the object goes.
ZCrossPromotionAdvertisementsService::~ZCrossPromotionAdvertisementsService() {
  CrossPromotionCallbacks::OnInitializedEvent.Remove(this);
}

CrossPromotion::Data::AdType ZCrossPromotionAdvertisementsService::ToZCrossPromotionAdType(AdType type) {
  using SdkType = CrossPromotion::Data::AdType;
  // Mapped case by case, so the two enumerations need not share numeric values.
  switch (type) {
    case AdType::Interstitial: return SdkType::Interstitial;
    case AdType::Reward: return SdkType::Reward;
    case AdType::Banner: return SdkType::Banner;
    default: return SdkType::None;
  }
}

void ZCrossPromotionAdvertisementsService::AddOnInitializedEvent(const void* owner, Action handler) {
  if (handler) OnInitializedEvent.emplace_back(owner, std::move(handler));
}

void ZCrossPromotionAdvertisementsService::RemoveOnInitializedEvent(const void* owner) {
  std::erase_if(OnInitializedEvent, [owner](const auto& entry) { return entry.first == owner; });
}

// Because the loop runs over a copy, a handler removed during it is still called this time, and
// one added waits for the next event.
void ZCrossPromotionAdvertisementsService::RaiseInitialized() {
  const auto handlers = OnInitializedEvent;  // a handler may add or remove others
  for (const auto& [owner, handler] : handlers) handler();
}

void ZCrossPromotionAdvertisementsService::Initialize() {
  CrossPromotionCallbacks::OnInitializedEvent.Remove(this);
  // Subscribed before the network starts, so an event raised inside CrossPromotionSdk::Initialize
  // is not missed.
  CrossPromotionCallbacks::OnInitializedEvent.Add(this, [this] { RaiseInitialized(); });
  CrossPromotionSdk::Initialize(_sdkKey, _debugMode, _userInformation);
}

bool ZCrossPromotionAdvertisementsService::IsAvailable() const { return CrossPromotionSdk::IsInitialized(); }

// The table keeps ownership. Entries are never erased or replaced, so the pointer stays valid as
// long as the service lives.
IAdvertisement* ZCrossPromotionAdvertisementsService::ad(AdType type) const {
  auto it = _adsTable.find(type);
  return it == _adsTable.end() ? nullptr : it->second.get();
}

bool ZCrossPromotionAdvertisementsService::IsAdReady(AdType type) const {
  IAdvertisement* object = ad(type);
  return object && object->IsAdReady();
}

void ZCrossPromotionAdvertisementsService::Register(AdType type, const std::string&) {
  if (type == AdType::None || _adsTable.contains(type)) return;
  std::unique_ptr<IAdvertisement> object;
  switch (type) {
    case AdType::Interstitial: object = std::make_unique<ZCrossPromotionInterstitialAds>(_coroutineManager); break;
    case AdType::Reward: object = std::make_unique<ZCrossPromotionRewardAds>(_coroutineManager); break;
    case AdType::Banner:
      object = std::make_unique<ZCrossPromotionBannerAds>(_coroutineManager, _gameEventManager);
      break;
    default: return;
  }
  object->Initialize(type, "");
  // Stored only after Initialize returns, so a lookup of this type made while it runs still gives
  // null.
  _adsTable.emplace(type, std::move(object));
}

void ZCrossPromotionAdvertisementsService::Show(AdType type, const ResultCallback& resultCallback,
                                                const Action& fallbackCallback, const std::any& adEventData) {
  // An uninitialised network is treated like an unregistered type. Exactly one path is taken: when
  // the object accepts the request, fallbackCallback is not passed to it, and when
  // fallbackCallback runs, resultCallback is left uncalled.
  IAdvertisement* object = IsAvailable() ? ad(type) : nullptr;
  if (object) {
    object->Show(resultCallback, adEventData);
  } else if (fallbackCallback) {
    fallbackCallback();
  } else if (resultCallback) {
    resultCallback(false, false, type);
  }
}

void ZCrossPromotionAdvertisementsService::LoadAd(AdType type) {
  if (IAdvertisement* object = ad(type)) object->LoadAd();
}

void ZCrossPromotionAdvertisementsService::CloseAds(AdType type) {
  IAdvertisement* object = ad(type);
  // The running check keeps a banner that is not showing from firing HideBannerEvent.
  if (object && object->IsRunning()) object->Close();
}

bool ZCrossPromotionAdvertisementsService::IsAdsShowing(AdType type) const {
  IAdvertisement* object = ad(type);
  return object && object->IsShowing();
}

AdRect ZCrossPromotionAdvertisementsService::GetBannerSize() const {
  const engine::Vec2 size = CrossPromotionSdk::GetBannerSize();
  float factor = kTabletBannerFactor;
  if (!CrossPromotion::Utils::DeviceDetectingUtils::IsTablet()) {
    const float inches = static_cast<float>(engine::Screen::width()) / engine::Screen::dpi();
    // Clamps to 2.5 to 3.5: 1080 pixels at 400 dpi are 2.7 inches and give 2.7, while 1440 at 300
    // are 4.8 and give 3.5.
    factor = std::min(std::max(inches, kMinBannerFactor), kMaxBannerFactor);
  }
  const float height = factor * size.y;
  // Only the height is scaled. With a factor of 2.7, a banner height of 50 and a screen height of
  // 1920, the height is 135 and y is 135 - 960 = -825.
  return {0.0f, height - static_cast<float>(engine::Screen::height()) * 0.5f, size.x, height};
}

DateTime ZCrossPromotionAdvertisementsService::GetWatchedTime(AdType type) const {
  IAdvertisement* object = ad(type);
  return object ? object->GetWatchedTime() : DateTime::Now();
}

}  // namespace Zorvane::Ads
