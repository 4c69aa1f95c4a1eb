/*
 * Serves show requests for ads that may still have to load. An accepted request is kept, then
 * shown at once or left to a load, while a timer started in the same call limits the wait.
 */
#include "framework/ads/MediationFullScreenAds.h"

namespace Zorvane::Ads {

void MediationFullScreenAds::Show(const ResultCallback& callback, const std::any&) {
  if (RefuseWhileRunning(callback)) return;
  BeginRequest(callback);
  // Lets a timer tell its own request from a later one: if request 1 has ended and 2 is running
  // when timer 1 wakes, the numbers differ and 2 goes on.
  const int request = ++request_;
  if (_coroutineManager) _coroutineManager->Coroutine(Watch(Alive(), request));
  if (IsAdReady()) {
    ShowAd();
  } else {
    LoadAd();
  }
}

void MediationFullScreenAds::LoadAdNextFrame() {
  if (_coroutineManager) {
    _coroutineManager->Coroutine(LoadNextFrame(Alive()));
  } else {
    LoadAd();
  }
}

engine::Routine MediationFullScreenAds::Watch(std::weak_ptr<FullScreenAds*> self, int request) {
  co_await engine::RealSeconds(kRequestTimeoutSeconds);
  auto ad = self.lock();
  if (!ad) co_return;
  auto* me = static_cast<MediationFullScreenAds*>(*ad);
  // Still the same request, still waiting for an answer, and nothing on screen: give up on it.
  if (me->request_ == request && me->_isRunning && !me->_isShowing) me->EndPendingRequest();
}

engine::Routine MediationFullScreenAds::LoadNextFrame(std::weak_ptr<FullScreenAds*> self) {
  co_await engine::NextFrame();
  if (auto ad = self.lock()) (*ad)->LoadAd();
}

}  // namespace Zorvane::Ads
