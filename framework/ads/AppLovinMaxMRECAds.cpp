#include "framework/ads/AppLovinMaxMRECAds.h"

#include <utility>

#include "platform/AdMediationSdk.h"

namespace Zorvane::Ads {

using platform::AdMediationSdk;

AppLovinMaxMRECAds::AppLovinMaxMRECAds(Util::ICoroutineManager* coroutineManager)
    : _coroutineManager(coroutineManager), alive_(std::make_shared<AppLovinMaxMRECAds*>(this)) {}

AppLovinMaxMRECAds::~AppLovinMaxMRECAds() {
  AdMediationSdk::OnMRecLoaded().Remove(this);
  AdMediationSdk::OnMRecLoadFailed().Remove(this);
}

void AppLovinMaxMRECAds::Initialize(Ads::AdType type, const std::string& adUnit) {
  _adType = type;
  _adUnitId = adUnit;
  AdMediationSdk::OnMRecLoaded().Remove(this);
  AdMediationSdk::OnMRecLoadFailed().Remove(this);
  AdMediationSdk::OnMRecLoaded().Add(this, [this](const std::string& unit) {
    if (unit == _adUnitId) OnLoaded();
  });
  AdMediationSdk::OnMRecLoadFailed().Add(this, [this](const std::string& unit, int) {
    if (unit == _adUnitId) OnLoadFailed();
  });
  LoadAd();
}

void AppLovinMaxMRECAds::LoadAd() {
  if (_isLoaded || _isLoading) return;
  _isLoading = true;
  AdMediationSdk::CreateMRec(_adUnitId, platform::AdViewPosition::Centered);
}

void AppLovinMaxMRECAds::Show(const ResultCallback& callback, const std::any& adEventData) {
  if (_isRunning) return;
  if (const auto* position = std::any_cast<AdMRECData>(&adEventData)) _adMRecData = *position;
  _resultEvent = callback;
  _isRunning = true;
  _isShowing = true;
  if (_isLoaded) {
    ShowMREC();
  } else {
    LoadAd();
  }
}

void AppLovinMaxMRECAds::ShowMREC() {
  if (!_isRunning) {
    AdMediationSdk::HideMRec(_adUnitId);
    return;
  }
  if (_adMRecData) AdMediationSdk::UpdateMRecPosition(_adUnitId, _adMRecData->X(), _adMRecData->Y());
  _isShowing = true;
  AdMediationSdk::ShowMRec(_adUnitId);
  Answer(true, true);
}

void AppLovinMaxMRECAds::Close() {
  _isRunning = false;
  _isShowing = false;
  AdMediationSdk::HideMRec(_adUnitId);
}

DateTime AppLovinMaxMRECAds::GetWatchedTime() const { return DateTime::Now(); }

void AppLovinMaxMRECAds::Answer(bool success, bool cancelled) {
  ResultCallback callback = std::exchange(_resultEvent, {});
  if (callback) callback(success, cancelled, _adType);
}

void AppLovinMaxMRECAds::CancelLoading() {
  _isRunning = false;
  _isLoading = false;
  _retryAttempt = 0;
  if (_coroutineManager) _coroutineManager->Stop(retry_);
  retry_ = {};
  Answer(false, false);
}

void AppLovinMaxMRECAds::OnLoaded() {
  _retryAttempt = 0;
  _isLoaded = true;
  ShowMREC();
}

void AppLovinMaxMRECAds::OnLoadFailed() {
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

engine::Routine AppLovinMaxMRECAds::RetryAfter(std::weak_ptr<AppLovinMaxMRECAds*> self, double seconds) {
  co_await engine::Seconds(seconds);
  if (auto ad = self.lock()) (*ad)->LoadAd();
}

}  // namespace Zorvane::Ads
