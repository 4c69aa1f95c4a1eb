#include "framework/ads/ZCrossPromotionFullScreenAds.h"

#include <utility>

#include "crosspromo/network/CrossPromotionSdk.h"
#include "engine/Log.h"

namespace Zorvane::Ads {

using CrossPromotion::Core::CrossPromotionSdk;

ZCrossPromotionFullScreenAds::ZCrossPromotionFullScreenAds(CrossPromotion::Data::AdType sdkType,
                                                           Util::ICoroutineManager* coroutineManager)
    : _sdkType(sdkType),
      _coroutineManager(coroutineManager),
      _watchedTime(DateTime::Now()),
      alive_(std::make_shared<ZCrossPromotionFullScreenAds*>(this)) {}

// Subclasses unsubscribe in their own destructors (their handlers reach their own members).
ZCrossPromotionFullScreenAds::~ZCrossPromotionFullScreenAds() = default;

void ZCrossPromotionFullScreenAds::Initialize(AdType type, const std::string& adUnit) {
  _adType = type;
  _adUnitId = adUnit;
  _initialized = true;
  _watchedTime = DateTime::Now();
  Unsubscribe();
  Subscribe();
  LoadAd();
}

void ZCrossPromotionFullScreenAds::LoadAd() {
  if (_isLoading) return;
  _isLoading = true;
  ++_retryAttempt;
  CrossPromotionSdk::Load(_sdkType);
}

bool ZCrossPromotionFullScreenAds::IsAdReady() const { return _initialized && CrossPromotionSdk::IsLoaded(_sdkType); }

void ZCrossPromotionFullScreenAds::Show(const ResultCallback& callback, const std::any&) {
  if (_isRunning) {
    if (callback) callback(false, false, _adType);
    return;
  }
  // Nothing loaded: the network falls back at once, and the load goes on in the background.
  if (!CrossPromotionSdk::IsLoaded(_sdkType)) LoadAd();
  _resultEvent = callback;
  _isRunning = true;
  BeforeShow();
  ShowAd();
}

void ZCrossPromotionFullScreenAds::ShowAd() {
  if (!_isRunning) return;
  _isShowing = true;
  _watchedTime = DateTime::Now();
  CrossPromotionSdk::Show(_sdkType);
}

void ZCrossPromotionFullScreenAds::Close() { engine::Log::Error("Trying to close a wrong method."); }

void ZCrossPromotionFullScreenAds::Answer(bool success, bool cancelled) {
  ResultCallback callback = std::exchange(_resultEvent, {});
  if (callback) callback(success, cancelled, _adType);
}

void ZCrossPromotionFullScreenAds::EndPendingRequest() {
  _isRunning = false;
  _isLoading = false;
  _retryAttempt = 0;
  if (_coroutineManager) _coroutineManager->Stop(retry_);
  retry_ = {};
  Answer(false, false);
}

void ZCrossPromotionFullScreenAds::OnLoaded() {
  _isLoading = false;
  _retryAttempt = 0;
  if (_isRunning) ShowAd();
}

void ZCrossPromotionFullScreenAds::OnLoadFailed() {
  _isLoading = false;
  Retry();
}

void ZCrossPromotionFullScreenAds::Retry() {
  if (_isLoading) return;
  if (_retryAttempt < kMaxLoadAttempts) {
    if (_coroutineManager) retry_ = _coroutineManager->Coroutine(RetryRoutine(alive_));
    return;
  }
  _isRunning = false;
  _isLoading = false;
  _retryAttempt = 0;
  Answer(false, false);
}

void ZCrossPromotionFullScreenAds::OnFallback() {
  _isRunning = false;
  _isShowing = false;
  _resultEvent = {};
}

engine::Routine ZCrossPromotionFullScreenAds::RetryRoutine(std::weak_ptr<ZCrossPromotionFullScreenAds*> self) {
  {
    auto ad = self.lock();
    if (!ad || (*ad)->_isLoading) co_return;
    (*ad)->_isLoading = true;
    ++(*ad)->_retryAttempt;
  }
  co_await engine::Seconds(kRetrySeconds);
  if (auto ad = self.lock()) CrossPromotionSdk::Load((*ad)->_sdkType);
}

}  // namespace Zorvane::Ads
