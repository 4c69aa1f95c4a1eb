/*
 * Drives a view that is loaded once, then shown and hidden on request. Show keeps the callback and
 * goes to ShowView or to a load, whose outcome arrives through OnLoaded or OnLoadFailed. A failure
 * leads to a delayed retry or, once the retries are used up, ends the request through Answer.
 */
#include "framework/ads/MediationViewAds.h"

#include <utility>

namespace Zorvane::Ads {

MediationViewAds::MediationViewAds(Util::ICoroutineManager* coroutineManager)
    : _coroutineManager(coroutineManager), alive_(std::make_shared<MediationViewAds*>(this)) {}

// Subclasses unsubscribe in their own destructors (their handlers call their overrides).
MediationViewAds::~MediationViewAds() = default;

void MediationViewAds::Initialize(AdType type, const std::string& adUnit) {
  _adType = type;
  _adUnitId = adUnit;
  Unsubscribe();
  Subscribe();
  LoadAd();
}

void MediationViewAds::Show(const ResultCallback& callback, const std::any& adEventData) {
  if (_isRunning) return;
  OnShowRequested(adEventData);
  _resultEvent = callback;
  _isRunning = true;
  if (_isLoaded) {
    ShowView();
  } else {
    LoadAd();
  }
}

void MediationViewAds::Close() {
  _isRunning = false;
  _isShowing = false;
  SdkHide();
}

DateTime MediationViewAds::GetWatchedTime() const { return DateTime::Now(); }

void MediationViewAds::Answer(bool success, bool cancelled) {
  // The member is emptied before the call, so a callback that starts a new request can store its
  // own without having it wiped afterwards.
  ResultCallback callback = std::exchange(_resultEvent, {});
  if (callback) callback(success, cancelled, _adType);
}

void MediationViewAds::CancelLoading() {
  _isRunning = false;
  _isLoading = false;
  _retryAttempt = 0;
  if (_coroutineManager) _coroutineManager->Stop(retry_);
  retry_ = {};
  Answer(false, false);
}

void MediationViewAds::OnLoaded() {
  // The loading flag stays set: the SDK keeps the view, so later loads are not needed.
  _retryAttempt = 0;
  _isLoaded = true;
  ShowView();
}

void MediationViewAds::OnLoadFailed() {
  _isLoading = false;
  if (_retryAttempt != kMaxRetries) {
    ++_retryAttempt;
    // The count is raised first, so the waits are 2.0 * 1, 2.0 * 2 and 2.0 * 3 seconds; a fourth
    // failure in a row finds 3 and skips this branch.
    if (_coroutineManager) retry_ = _coroutineManager->Coroutine(RetryAfter(alive_, 2.0 * _retryAttempt));
    return;
  }
  _isRunning = false;
  _retryAttempt = 0;
  Answer(false, false);
}

engine::Routine MediationViewAds::RetryAfter(std::weak_ptr<MediationViewAds*> self, double seconds) {
  co_await engine::Seconds(seconds);
  if (auto ad = self.lock()) (*ad)->LoadAd();
}

}  // namespace Zorvane::Ads
