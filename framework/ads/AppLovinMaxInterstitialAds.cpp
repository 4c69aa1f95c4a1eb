/*
 * Connects the load and show cycle of the base class to the mediation SDK's interstitial calls.
 * The Sdk methods pass on the unit, and the SDK's events come back through the handlers added in
 * Subscribe, which drop those of other units. A hidden ad and a failed display both end the
 * request and start the next load.
 */
#include "framework/ads/AppLovinMaxInterstitialAds.h"

#include "platform/AdMediationSdk.h"

namespace Zorvane::Ads {

using platform::AdMediationSdk;

// The handlers capture this raw, so they must leave the SDK's events before the object goes.
AppLovinMaxInterstitialAds::~AppLovinMaxInterstitialAds() { Unsubscribe(); }

void AppLovinMaxInterstitialAds::SdkLoad() { AdMediationSdk::LoadInterstitial(_adUnitId); }
bool AppLovinMaxInterstitialAds::SdkIsReady() const { return AdMediationSdk::IsInterstitialReady(_adUnitId); }
void AppLovinMaxInterstitialAds::SdkShow() { AdMediationSdk::ShowInterstitial(_adUnitId); }

void AppLovinMaxInterstitialAds::Subscribe() {
  AdMediationSdk::OnInterstitialHidden().Add(this, [this](const std::string& unit) {
    if (IsOwnUnit(unit)) OnHidden();
  });
  AdMediationSdk::OnInterstitialDisplayFailed().Add(this, [this](const std::string& unit, int) {
    if (IsOwnUnit(unit)) OnDisplayFailed();
  });
  AdMediationSdk::OnInterstitialLoaded().Add(this, [this](const std::string& unit) {
    if (IsOwnUnit(unit)) OnLoaded();
  });
  AdMediationSdk::OnInterstitialLoadFailed().Add(this, [this](const std::string& unit, int) {
    if (IsOwnUnit(unit)) OnLoadFailed();
  });
}

void AppLovinMaxInterstitialAds::Unsubscribe() {
  AdMediationSdk::OnInterstitialHidden().Remove(this);
  AdMediationSdk::OnInterstitialDisplayFailed().Remove(this);
  AdMediationSdk::OnInterstitialLoaded().Remove(this);
  AdMediationSdk::OnInterstitialLoadFailed().Remove(this);
}

void AppLovinMaxInterstitialAds::OnHidden() {
  // The flags are cleared before Answer, so a callback that asks for another ad finds no request
  // running.
  _isRunning = false;
  _isShowing = false;
  Answer(true, true);
  LoadAd();
}

void AppLovinMaxInterstitialAds::OnDisplayFailed() {
  _isRunning = false;
  _isShowing = false;
  Answer(false, false);
  LoadAd();
}

}  // namespace Zorvane::Ads
