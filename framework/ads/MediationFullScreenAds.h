#pragma once
#include <any>
#include <memory>

#include "engine/Routine.h"
#include "framework/ads/FullScreenAds.h"

namespace Zorvane::Ads {

/// What the mediation SDK's interstitial and rewarded objects share beyond every full-screen ad's
/// rules: a show waits for a loaded ad (loading it first), and a request that is neither answered nor
/// on screen kRequestTimeoutSeconds of real time after its Show ends as (false, false), its pending
/// load dropped: an SDK that never answers a load cannot hold the game up.
class MediationFullScreenAds : public FullScreenAds {
 public:
  static constexpr double kRequestTimeoutSeconds = 15.0;

  explicit MediationFullScreenAds(Util::ICoroutineManager* coroutineManager) : FullScreenAds(coroutineManager) {}

  /// While a request runs: (false, false) to `callback` at once. Otherwise keeps the callback and shows
  /// the ad when it is ready, else loads it first.
  void Show(const ResultCallback& callback, const std::any& adEventData) override;

 protected:
  /// LoadAd in the next frame, on the routine host.
  void LoadAdNextFrame();

 private:
  static engine::Routine Watch(std::weak_ptr<FullScreenAds*> self, int request);
  static engine::Routine LoadNextFrame(std::weak_ptr<FullScreenAds*> self);

  int request_ = 0;
};

}  // namespace Zorvane::Ads
