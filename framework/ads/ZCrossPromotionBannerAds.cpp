/*
 * Drives the network's single banner through two separate cycles, loading and showing. Initialize
 * subscribes to the network's events and starts the first load; a failure schedules a retry on the
 * coroutine manager, which comes back through LoadAd. Show and Close switch the showing flag, pass
 * the request to the network and tell the rest of the game through the event manager.
 */
#include "framework/ads/ZCrossPromotionBannerAds.h"

#include "crosspromo/network/CrossPromotionCallbacks.h"
#include "crosspromo/network/CrossPromotionSdk.h"
#include "framework/core/HideBannerEvent.h"
#include "framework/core/ShowBannerEvent.h"

namespace Zorvane::Ads {

using CrossPromotion::Core::CrossPromotionCallbacks;
using CrossPromotion::Core::CrossPromotionSdk;
using SdkType = CrossPromotion::Data::AdType;

// alive_ holds a pointer to this object and is its only strong owner, so weak copies held by
// waiting routines expire with the object.
ZCrossPromotionBannerAds::ZCrossPromotionBannerAds(Util::ICoroutineManager* coroutineManager,
                                                   GameEvent::IGameEventManager* gameEventManager)
    : _coroutineManager(coroutineManager),
      _gameEventManager(gameEventManager),
      alive_(std::make_shared<ZCrossPromotionBannerAds*>(this)) {}

ZCrossPromotionBannerAds::~ZCrossPromotionBannerAds() {
  CrossPromotionCallbacks::OnBannerLoadedEvent.Remove(this);
  CrossPromotionCallbacks::OnBannerLoadFailedEvent.Remove(this);
  CrossPromotionCallbacks::OnBannerFallbackEvent.Remove(this);
}

void ZCrossPromotionBannerAds::Initialize(Ads::AdType type, const std::string& adUnit) {
  _adType = type;
  _adUnitId = adUnit;
  // Removed first, so a second Initialize never holds a handler twice.
  CrossPromotionCallbacks::OnBannerLoadedEvent.Remove(this);
  CrossPromotionCallbacks::OnBannerLoadFailedEvent.Remove(this);
  CrossPromotionCallbacks::OnBannerFallbackEvent.Remove(this);
  CrossPromotionCallbacks::OnBannerLoadedEvent.Add(this, [this](const CrossPromotion::Data::AdInfo&) { OnLoaded(); });
  CrossPromotionCallbacks::OnBannerLoadFailedEvent.Add(
      this, [this](const CrossPromotion::Data::AdErrorInfo&) { OnLoadFailed(); });
  CrossPromotionCallbacks::OnBannerFallbackEvent.Add(this, [this] { OnFallback(); });
  // Loading comes last, so the handlers are in place for its result.
  LoadAd();
}

void ZCrossPromotionBannerAds::LoadAd() {
  if (_isLoading) return;
  _isLoading = true;
  CrossPromotionSdk::Load(SdkType::Banner);
}

void ZCrossPromotionBannerAds::Show(const ResultCallback& callback, const std::any&) {
  if (_isShowing) return;
  if (!CrossPromotionSdk::IsLoaded(SdkType::Banner)) LoadAd();
  // Set before the network's Show, because a fallback raised inside that call clears it again
  // through OnFallback.
  _isShowing = true;
  // A failed ratio roll raises the fallback event in here: the request then moves on to the next
  // source, and is still answered below when a banner is loaded.
  CrossPromotionSdk::Show(SdkType::Banner);
  if (_gameEventManager) _gameEventManager->Fire(GameEvent::ShowBannerEvent{});
  if (callback && CrossPromotionSdk::IsLoaded(SdkType::Banner)) callback(true, false, Ads::AdType::Banner);
}

// HideBannerEvent is fired on each call, whether or not a banner was showing.
void ZCrossPromotionBannerAds::Close() {
  _isShowing = false;
  CrossPromotionSdk::Close(SdkType::Banner);
  if (_gameEventManager) _gameEventManager->Fire(GameEvent::HideBannerEvent{});
}

DateTime ZCrossPromotionBannerAds::GetWatchedTime() const { return DateTime::Now(); }

void ZCrossPromotionBannerAds::OnLoaded() {
  // The loading flag stays set: the network keeps the banner, so later loads are not needed.
  _retryAttempt = 0;
  _isLoaded = true;
}

void ZCrossPromotionBannerAds::OnLoadFailed() {
  _isLoading = false;
  // The fourth failure in a row ends the series and resets the count, so a later load gets three
  // fresh retries.
  if (_retryAttempt == kMaxRetries) {
    _retryAttempt = 0;
    return;
  }
  ++_retryAttempt;
  // The count is already raised here, giving waits of 2.0 * 1, 2.0 * 2 and 2.0 * 3 seconds.
  if (_coroutineManager) _coroutineManager->Coroutine(RetryAfter(alive_, 2.0 * _retryAttempt));
}

// Without this, the next Show would return at once as if a banner were still up.
void ZCrossPromotionBannerAds::OnFallback() { _isShowing = false; }

// Static with its arguments taken by value, so the waiting routine never holds this. If another
// load began during the wait, the loading flag turns the retry into a no-op.
engine::Routine ZCrossPromotionBannerAds::RetryAfter(std::weak_ptr<ZCrossPromotionBannerAds*> self, double seconds) {
  co_await engine::Seconds(seconds);
  if (auto ad = self.lock()) (*ad)->LoadAd();
}

}  // namespace Zorvane::Ads
