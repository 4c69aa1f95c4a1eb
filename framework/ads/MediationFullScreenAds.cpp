#include "framework/ads/MediationFullScreenAds.h"

#include <utility>

#include "engine/Log.h"

namespace Zorvane::Ads {

MediationFullScreenAds::MediationFullScreenAds(Util::ICoroutineManager* coroutineManager)
    : _watchedTime(DateTime::Now()),
      _coroutineManager(coroutineManager),
      alive_(std::make_shared<MediationFullScreenAds*>(this)) {}

// Subclasses unsubscribe in their own destructors (their handlers call their overrides).
MediationFullScreenAds::~MediationFullScreenAds() = default;

void MediationFullScreenAds::Initialize(AdType type, const std::string& adUnit) {
  _adType = type;
  _adUnitId = adUnit;
  _initialized = true;
  _watchedTime = DateTime::Now();
  Unsubscribe();
  Subscribe();
  LoadAd();
}

void MediationFullScreenAds::LoadAd() {
  if (_isLoading) return;
  _isLoading = true;
  ++_retryAttempt;
  SdkLoad();
}

bool MediationFullScreenAds::IsAdReady() const { return _initialized && SdkIsReady(); }

void MediationFullScreenAds::Show(const ResultCallback& callback, const std::any&) {
  if (_isRunning) {
    if (callback) callback(false, false, _adType);
    return;
  }
  _resultEvent = callback;
  _isRunning = true;
  const int request = ++request_;
  if (_coroutineManager) _coroutineManager->Coroutine(Watch(alive_, request));
  if (IsAdReady()) {
    ShowAd();
  } else {
    LoadAd();
  }
}

void MediationFullScreenAds::ShowAd() {
  if (!_isRunning) return;
  _isShowing = true;
  _watchedTime = DateTime::Now();
  SdkShow();
}

void MediationFullScreenAds::Close() { engine::Log::Error("Trying to close a wrong method."); }

void MediationFullScreenAds::Answer(bool success, bool cancelled) {
  ResultCallback callback = std::exchange(_resultEvent, {});
  if (callback) callback(success, cancelled, _adType);
}

void MediationFullScreenAds::EndPendingRequest() {
  _isRunning = false;
  _isLoading = false;
  _retryAttempt = 0;
  if (_coroutineManager) _coroutineManager->Stop(retry_);
  retry_ = {};
  Answer(false, false);
}

void MediationFullScreenAds::OnLoaded() {
  _isLoading = false;
  _retryAttempt = 0;
  if (_isRunning) ShowAd();
}

void MediationFullScreenAds::OnLoadFailed() {
  _isLoading = false;
  if (_retryAttempt < kMaxLoadAttempts) {
    if (_coroutineManager) retry_ = _coroutineManager->Coroutine(Retry(alive_));
    return;
  }
  _isRunning = false;
  _retryAttempt = 0;
  Answer(false, false);
}

void MediationFullScreenAds::LoadAdNextFrame() {
  if (_coroutineManager) {
    _coroutineManager->Coroutine(LoadNextFrame(alive_));
  } else {
    LoadAd();
  }
}

engine::Routine MediationFullScreenAds::Retry(std::weak_ptr<MediationFullScreenAds*> self) {
  {
    auto ad = self.lock();
    if (!ad || (*ad)->_isLoading) co_return;
    (*ad)->_isLoading = true;
    ++(*ad)->_retryAttempt;
  }
  co_await engine::Seconds(kRetrySeconds);
  if (auto ad = self.lock()) (*ad)->SdkLoad();
}

engine::Routine MediationFullScreenAds::Watch(std::weak_ptr<MediationFullScreenAds*> self, int request) {
  co_await engine::RealSeconds(kRequestTimeoutSeconds);
  auto ad = self.lock();
  if (!ad) co_return;
  MediationFullScreenAds* me = *ad;
  // Still the same request, still waiting for an answer, and nothing on screen: give up on it.
  if (me->request_ == request && me->_isRunning && !me->_isShowing) me->EndPendingRequest();
}

engine::Routine MediationFullScreenAds::LoadNextFrame(std::weak_ptr<MediationFullScreenAds*> self) {
  co_await engine::NextFrame();
  if (auto ad = self.lock()) (*ad)->LoadAd();
}

}  // namespace Zorvane::Ads
