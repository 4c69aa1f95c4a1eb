#pragma once
#include "framework/ads/MediationFullScreenAds.h"

namespace Zorvane::Ads {

/// The mediation SDK's rewarded ad of one unit. A request ends (true, false) when the reward comes,
/// (false, true) when the ad is closed before a reward, and (false, false) when it fails to show, when
/// its loads fail three times, or when it is asked for while another request runs. The next ad is
/// loaded a frame after the ad is hidden or fails to show.
class AppLovinMaxRewardedAds : public MediationFullScreenAds {
 public:
  explicit AppLovinMaxRewardedAds(Util::ICoroutineManager* coroutineManager)
      : MediationFullScreenAds(coroutineManager) {}
  ~AppLovinMaxRewardedAds() override;

  /// Ends a pending request with (false, false) and drops its load.
  void StopLoading() { EndPendingRequest(); }

 protected:
  void SdkLoad() override;
  bool SdkIsReady() const override;
  void SdkShow() override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnRewardReceived();
  void OnHidden();
  void OnDisplayFailed();
};

}  // namespace Zorvane::Ads
