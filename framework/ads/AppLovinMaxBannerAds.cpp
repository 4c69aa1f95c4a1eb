#include "framework/ads/AppLovinMaxBannerAds.h"

#include <utility>

#include "framework/core/HideBannerEvent.h"
#include "framework/core/ShowBannerEvent.h"
#include "platform/AdMediationSdk.h"

namespace Zorvane::Ads {

using platform::AdMediationSdk;

AppLovinMaxBannerAds::AppLovinMaxBannerAds(Util::ICoroutineManager* coroutineManager,
                                           GameEvent::IGameEventManager* gameEventManager)
    : _coroutineManager(coroutineManager),
      _gameEventManager(gameEventManager),
      alive_(std::make_shared<AppLovinMaxBannerAds*>(this)) {}

AppLovinMaxBannerAds::~AppLovinMaxBannerAds() {
  AdMediationSdk::OnBannerLoaded().Remove(this);
  AdMediationSdk::OnBannerLoadFailed().Remove(this);
}

void AppLovinMaxBannerAds::Initialize(Ads::AdType type, const std::string& adUnit) {
  _adType = type;
  _adUnitId = adUnit;
  AdMediationSdk::OnBannerLoaded().Remove(this);
  AdMediationSdk::OnBannerLoadFailed().Remove(this);
  AdMediationSdk::OnBannerLoaded().Add(this, [this](const std::string& unit) {
    if (unit == _adUnitId) OnLoaded();
  });
  AdMediationSdk::OnBannerLoadFailed().Add(this, [this](const std::string& unit, int) {
    if (unit == _adUnitId) OnLoadFailed();
  });
  LoadAd();
}

void AppLovinMaxBannerAds::LoadAd() {
  if (_isLoading) return;
  _isLoading = true;
  AdMediationSdk::CreateBanner(_adUnitId, platform::AdViewPosition::BottomCenter);
  AdMediationSdk::SetBannerBackgroundColor(_adUnitId, engine::Color::White());
}

void AppLovinMaxBannerAds::Show(const ResultCallback& callback, const std::any&) {
  if (_isRunning) return;
  _resultEvent = callback;
  _isRunning = true;
  if (_isLoaded) {
    ShowBanner();
  } else {
    LoadAd();
  }
}

void AppLovinMaxBannerAds::ShowBanner() {
  if (!_isRunning) {
    AdMediationSdk::HideBanner(_adUnitId);
    return;
  }
  if (_isShowing) return;
  _isShowing = true;
  AdMediationSdk::ShowBanner(_adUnitId);
  Answer(true, true);
  if (_gameEventManager) _gameEventManager->Fire(GameEvent::ShowBannerEvent{});
}

void AppLovinMaxBannerAds::Close() {
  _isRunning = false;
  _isShowing = false;
  AdMediationSdk::HideBanner(_adUnitId);
  if (_gameEventManager) _gameEventManager->Fire(GameEvent::HideBannerEvent{});
}

DateTime AppLovinMaxBannerAds::GetWatchedTime() const { return DateTime::Now(); }

void AppLovinMaxBannerAds::Answer(bool success, bool cancelled) {
  ResultCallback callback = std::exchange(_resultEvent, {});
  if (callback) callback(success, cancelled, _adType);
}

void AppLovinMaxBannerAds::CancelLoading() {
  _isRunning = false;
  _isLoading = false;
  _retryAttempt = 0;
  if (_coroutineManager) _coroutineManager->Stop(retry_);
  retry_ = {};
  Answer(false, false);
}

void AppLovinMaxBannerAds::OnLoaded() {
  // The loading flag stays set: the SDK keeps the banner, so later loads are not needed.
  _retryAttempt = 0;
  _isLoaded = true;
  ShowBanner();
}

void AppLovinMaxBannerAds::OnLoadFailed() {
  _isLoading = false;
  if (_retryAttempt != kMaxRetries) {
    ++_retryAttempt;
    if (_coroutineManager) retry_ = _coroutineManager->Coroutine(RetryAfter(alive_, 2.0 * _retryAttempt));
    return;
  }
  _isRunning = false;
  _retryAttempt = 0;
  Answer(false, false);
}

engine::Routine AppLovinMaxBannerAds::RetryAfter(std::weak_ptr<AppLovinMaxBannerAds*> self, double seconds) {
  co_await engine::Seconds(seconds);
  if (auto ad = self.lock()) (*ad)->LoadAd();
}

}  // namespace Zorvane::Ads
