/*
 * Creates, places, shows and hides the mediation SDK's rectangle of one unit. Load events of that
 * unit are passed to OnLoaded and OnLoadFailed, and ShowView puts the rectangle on screen and
 * answers the request. The handlers hold this raw, so Unsubscribe must name the same events as
 * Subscribe.
 */
#include "framework/ads/AppLovinMaxMRECAds.h"

#include "platform/AdMediationSdk.h"

namespace Zorvane::Ads {

using platform::AdMediationSdk;

AppLovinMaxMRECAds::~AppLovinMaxMRECAds() { Unsubscribe(); }

void AppLovinMaxMRECAds::Subscribe() {
  AdMediationSdk::OnMRecLoaded().Add(this, [this](const std::string& unit) {
    if (IsOwnUnit(unit)) OnLoaded();
  });
  AdMediationSdk::OnMRecLoadFailed().Add(this, [this](const std::string& unit, int) {
    if (IsOwnUnit(unit)) OnLoadFailed();
  });
}

void AppLovinMaxMRECAds::Unsubscribe() {
  AdMediationSdk::OnMRecLoaded().Remove(this);
  AdMediationSdk::OnMRecLoadFailed().Remove(this);
}

void AppLovinMaxMRECAds::LoadAd() {
  if (_isLoaded || _isLoading) return;
  _isLoading = true;
  AdMediationSdk::CreateMRec(_adUnitId, platform::AdViewPosition::Centered);
}

void AppLovinMaxMRECAds::OnShowRequested(const std::any& adEventData) {
  // A request without an AdMRECData leaves an earlier position in force, since nothing here resets
  // it.
  if (const auto* position = std::any_cast<AdMRECData>(&adEventData)) _adMRecData = *position;
  _isShowing = true;
}

void AppLovinMaxMRECAds::ShowView() {
  // With no request running, the rectangle is kept off the screen and nobody is answered.
  if (!_isRunning) {
    AdMediationSdk::HideMRec(_adUnitId);
    return;
  }
  if (_adMRecData) AdMediationSdk::UpdateMRecPosition(_adUnitId, _adMRecData->X(), _adMRecData->Y());
  _isShowing = true;
  AdMediationSdk::ShowMRec(_adUnitId);
  Answer(true, true);
}

void AppLovinMaxMRECAds::SdkHide() { AdMediationSdk::HideMRec(_adUnitId); }

}  // namespace Zorvane::Ads
