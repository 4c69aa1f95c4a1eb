/*
 * Drives the mediation SDK's banner view for one ad unit. LoadAd creates the view, the SDK's load
 * events are passed to the shared view logic, and ShowView puts the banner on screen, answers the
 * request and announces it to the game. Close announces the opposite.
 */
#include "framework/ads/AppLovinMaxBannerAds.h"

#include "framework/core/HideBannerEvent.h"
#include "framework/core/ShowBannerEvent.h"
#include "platform/AdMediationSdk.h"

namespace Zorvane::Ads {

using platform::AdMediationSdk;

AppLovinMaxBannerAds::AppLovinMaxBannerAds(Util::ICoroutineManager* coroutineManager,
                                           GameEvent::IGameEventManager* gameEventManager)
    : MediationViewAds(coroutineManager), _gameEventManager(gameEventManager) {}

AppLovinMaxBannerAds::~AppLovinMaxBannerAds() { Unsubscribe(); }

void AppLovinMaxBannerAds::Subscribe() {
  // The SDK raises these events for every banner unit, hence the unit check before this object
  // reacts.
  AdMediationSdk::OnBannerLoaded().Add(this, [this](const std::string& unit) {
    if (IsOwnUnit(unit)) OnLoaded();
  });
  AdMediationSdk::OnBannerLoadFailed().Add(this, [this](const std::string& unit, int) {
    if (IsOwnUnit(unit)) OnLoadFailed();
  });
}

void AppLovinMaxBannerAds::Unsubscribe() {
  AdMediationSdk::OnBannerLoaded().Remove(this);
  AdMediationSdk::OnBannerLoadFailed().Remove(this);
}

void AppLovinMaxBannerAds::LoadAd() {
  // A call during a load returns here, so CreateBanner is not repeated for the same unit.
  if (_isLoading) return;
  _isLoading = true;
  AdMediationSdk::CreateBanner(_adUnitId, platform::AdViewPosition::BottomCenter);
  AdMediationSdk::SetBannerBackgroundColor(_adUnitId, engine::Color::White());
}

void AppLovinMaxBannerAds::ShowView() {
  // With no request running, the view is kept hidden and nothing is answered or fired.
  if (!_isRunning) {
    AdMediationSdk::HideBanner(_adUnitId);
    return;
  }
  if (_isShowing) return;
  // Set before Answer, so a callback that leads back into ShowView returns early instead of
  // answering and firing twice.
  _isShowing = true;
  AdMediationSdk::ShowBanner(_adUnitId);
  Answer(true, true);
  if (_gameEventManager) _gameEventManager->Fire(GameEvent::ShowBannerEvent{});
}

void AppLovinMaxBannerAds::SdkHide() { AdMediationSdk::HideBanner(_adUnitId); }

void AppLovinMaxBannerAds::Close() {
  MediationViewAds::Close();
  // Fired after the base has closed the view, so listeners react to the finished state.
  if (_gameEventManager) _gameEventManager->Fire(GameEvent::HideBannerEvent{});
}

}  // namespace Zorvane::Ads
