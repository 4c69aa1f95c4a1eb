/*
 * Connects the load and show cycle of the base class to the mediation SDK's rewarded ad calls. The
 * reward and the hide can both come for one ad, and the held callback settles which of them
 * answers: the first takes it and leaves none for the second. Events of other units are dropped.
 */
#include "framework/ads/AppLovinMaxRewardedAds.h"

#include "platform/AdMediationSdk.h"

namespace Zorvane::Ads {

using platform::AdMediationSdk;

// Must run before the object goes, as each handler added in Subscribe reaches it through a raw
// this.
AppLovinMaxRewardedAds::~AppLovinMaxRewardedAds() { Unsubscribe(); }

void AppLovinMaxRewardedAds::SdkLoad() { AdMediationSdk::LoadRewardedAd(_adUnitId); }
bool AppLovinMaxRewardedAds::SdkIsReady() const { return AdMediationSdk::IsRewardedAdReady(_adUnitId); }
void AppLovinMaxRewardedAds::SdkShow() { AdMediationSdk::ShowRewardedAd(_adUnitId); }

void AppLovinMaxRewardedAds::Subscribe() {
  AdMediationSdk::OnRewardedAdHidden().Add(this, [this](const std::string& unit) {
    if (IsOwnUnit(unit)) OnHidden();
  });
  AdMediationSdk::OnRewardedAdDisplayFailed().Add(this, [this](const std::string& unit, int) {
    if (IsOwnUnit(unit)) OnDisplayFailed();
  });
  AdMediationSdk::OnRewardedAdLoaded().Add(this, [this](const std::string& unit) {
    if (IsOwnUnit(unit)) OnLoaded();
  });
  AdMediationSdk::OnRewardedAdLoadFailed().Add(this, [this](const std::string& unit, int) {
    if (IsOwnUnit(unit)) OnLoadFailed();
  });
  // The reward's label and amount are not read: the caller grants its own reward.
  AdMediationSdk::OnRewardedAdReceivedReward().Add(this, [this](const std::string& unit, const std::string&, int) {
    if (IsOwnUnit(unit)) OnRewardReceived();
  });
}

void AppLovinMaxRewardedAds::Unsubscribe() {
  AdMediationSdk::OnRewardedAdHidden().Remove(this);
  AdMediationSdk::OnRewardedAdDisplayFailed().Remove(this);
  AdMediationSdk::OnRewardedAdLoaded().Remove(this);
  AdMediationSdk::OnRewardedAdLoadFailed().Remove(this);
  AdMediationSdk::OnRewardedAdReceivedReward().Remove(this);
}

// Starts no load itself: the next one is asked for by OnHidden or OnDisplayFailed.
void AppLovinMaxRewardedAds::OnRewardReceived() {
  _isRunning = false;
  _isShowing = false;
  Answer(true, false);
}

void AppLovinMaxRewardedAds::OnHidden() {
  _isRunning = false;
  _isShowing = false;
  // After a reward the callback is already spent, so closing the ad does not add a (false, true)
  // to the (true, false) already given.
  if (HoldsCallback()) Answer(false, true);
  LoadAdNextFrame();
}

void AppLovinMaxRewardedAds::OnDisplayFailed() {
  _isRunning = false;
  _isShowing = false;
  Answer(false, false);
  LoadAdNextFrame();
}

}  // namespace Zorvane::Ads
