/*
 * Runs the load, retry and show cycle of one full-screen ad unit over the Sdk calls that
 * subclasses supply. BeginRequest marks a request as running and holds its callback; a load that
 * arrives meanwhile is shown at once, and the result goes out through Answer. Initialize has to
 * come first, since it sets the unit and the subscriptions.
 */
#include "framework/ads/FullScreenAds.h"

#include <utility>

#include "engine/Log.h"

namespace Zorvane::Ads {

FullScreenAds::FullScreenAds(Util::ICoroutineManager* coroutineManager)
    : _watchedTime(DateTime::Now()),
      _coroutineManager(coroutineManager),
      alive_(std::make_shared<FullScreenAds*>(this)) {}

// Subclasses unsubscribe in their own destructors (their handlers reach their own members).
FullScreenAds::~FullScreenAds() = default;

void FullScreenAds::Initialize(AdType type, const std::string& adUnit) {
  _adType = type;
  _adUnitId = adUnit;
  _initialized = true;
  _watchedTime = DateTime::Now();
  // Comes before Subscribe so that a second Initialize does not leave the handlers registered
  // twice.
  Unsubscribe();
  Subscribe();
  LoadAd();
}

void FullScreenAds::LoadAd() {
  if (_isLoading) return;
  _isLoading = true;
  ++_retryAttempt;
  SdkLoad();
}

bool FullScreenAds::IsAdReady() const { return _initialized && SdkIsReady(); }

void FullScreenAds::Close() { engine::Log::Error("Trying to close a wrong method."); }

bool FullScreenAds::RefuseWhileRunning(const ResultCallback& callback) const {
  if (!_isRunning) return false;
  if (callback) callback(false, false, _adType);
  return true;
}

void FullScreenAds::BeginRequest(const ResultCallback& callback) {
  _resultEvent = callback;
  _isRunning = true;
}

void FullScreenAds::ShowAd() {
  if (!_isRunning) return;
  _isShowing = true;
  _watchedTime = DateTime::Now();
  SdkShow();
}

void FullScreenAds::Answer(bool success, bool cancelled) {
  // The callback is taken out before it runs, so a request is answered once and a new request
  // begun inside the callback keeps its own.
  ResultCallback callback = std::exchange(_resultEvent, {});
  if (callback) callback(success, cancelled, _adType);
}

void FullScreenAds::EndPendingRequest() {
  _isRunning = false;
  // A retry waiting out its delay has set _isLoading; once it is stopped, a flag left set would
  // make LoadAd return early.
  _isLoading = false;
  _retryAttempt = 0;
  if (_coroutineManager) _coroutineManager->Stop(retry_);
  retry_ = {};
  Answer(false, false);
}

void FullScreenAds::OnLoaded() {
  _isLoading = false;
  _retryAttempt = 0;
  if (_isRunning) ShowAd();
}

void FullScreenAds::OnLoadFailed() {
  _isLoading = false;
  if (_retryAttempt < kMaxLoadAttempts) {
    if (_coroutineManager) retry_ = _coroutineManager->Coroutine(Retry(alive_));
    return;
  }
  _isRunning = false;
  _retryAttempt = 0;
  Answer(false, false);
}

// As it starts, a retry gives way to a load already asked for; else it counts the attempt and asks
// the SDK again kRetrySeconds later.
engine::Routine FullScreenAds::Retry(std::weak_ptr<FullScreenAds*> self) {
  {
    // The lock is let go before the wait: held across it, it would keep alive_ in being and the
    // later check would pass for a destroyed ad.
    auto ad = self.lock();
    if (!ad || (*ad)->_isLoading) co_return;
    (*ad)->_isLoading = true;
    ++(*ad)->_retryAttempt;
  }
  co_await engine::Seconds(kRetrySeconds);
  // Calls SdkLoad and not LoadAd, which would return at once because _isLoading is already set.
  if (auto ad = self.lock()) (*ad)->SdkLoad();
}

}  // namespace Zorvane::Ads
