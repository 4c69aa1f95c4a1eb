#pragma once
#include "framework/ads/ZCrossPromotionFullScreenAds.h"

namespace Zorvane::Ads {

/// The cross-promotion network's rewarded ad. A request ends when the ad on screen is closed:
/// (true, false) after its display finished (it counts as watched), (false, true) when closed before;
/// (false, false) when it is asked for while another runs or when its loads fail three times. A show
/// the network does not display is handed on to the next source through the fallback event.
class ZCrossPromotionRewardAds : public ZCrossPromotionFullScreenAds {
 public:
  explicit ZCrossPromotionRewardAds(Util::ICoroutineManager* coroutineManager);
  ~ZCrossPromotionRewardAds() override;

  /// Ends a pending request with (false, false) and drops its load.
  void StopLoading() { EndPendingRequest(); }

 protected:
  void Subscribe() override;
  void Unsubscribe() override;
  void BeforeShow() override { _rewarded = false; }

 private:
  void OnDisplayFinished();
  void OnDisplayClosed();

  bool _rewarded = false;
};

}  // namespace Zorvane::Ads
