#pragma once
#include "framework/ads/ZCrossPromotionFullScreenAds.h"

namespace Zorvane::Ads {

/// The cross-promotion network's interstitial. A request ends (true, true) when the ad on screen is
/// closed, (false, false) when it is asked for while another runs or when its loads fail three times;
/// a show the network does not display is handed on to the next source through the fallback event.
class ZCrossPromotionInterstitialAds : public ZCrossPromotionFullScreenAds {
 public:
  explicit ZCrossPromotionInterstitialAds(Util::ICoroutineManager* coroutineManager);
  ~ZCrossPromotionInterstitialAds() override;

  /// Ends a pending request with (false, false) and drops its load.
  void CancelLoading() { EndPendingRequest(); }

 protected:
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnDisplayClosed();
};

}  // namespace Zorvane::Ads
