#pragma once
#include "framework/ads/MediationFullScreenAds.h"

namespace Zorvane::Ads {

/// The mediation SDK's interstitial of one unit. A request ends (true, true) when the player closes
/// the ad, and (false, false) when it fails to show, when its loads fail three times, or when it is
/// asked for while another request runs. After every ad the next one is loaded.
class AppLovinMaxInterstitialAds : public MediationFullScreenAds {
 public:
  explicit AppLovinMaxInterstitialAds(Util::ICoroutineManager* coroutineManager)
      : MediationFullScreenAds(coroutineManager) {}
  ~AppLovinMaxInterstitialAds() override;

  /// Ends a pending request with (false, false) and drops its load.
  void CancelLoading() { EndPendingRequest(); }

 protected:
  void SdkLoad() override;
  bool SdkIsReady() const override;
  void SdkShow() override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnHidden();
  void OnDisplayFailed();
};

}  // namespace Zorvane::Ads
