#pragma once
#include <any>

#include "crosspromo/network/AdType.h"
#include "framework/ads/FullScreenAds.h"

namespace Zorvane::Ads {

/// What the cross-promotion network's interstitial and rewarded objects share beyond every full-screen
/// ad's rules: a show always asks the network to put the ad on screen (loading first when nothing is
/// loaded); a show the network does not display ends in its fallback event, which drops the request
/// without an answer (the combined ad asks the next source with the same callback).
class ZCrossPromotionFullScreenAds : public FullScreenAds {
 public:
  ZCrossPromotionFullScreenAds(CrossPromotion::Data::AdType sdkType, Util::ICoroutineManager* coroutineManager)
      : FullScreenAds(coroutineManager), _sdkType(sdkType) {}

  void Show(const ResultCallback& callback, const std::any& adEventData) override;

 protected:
  void SdkLoad() override;
  bool SdkIsReady() const override;
  void SdkShow() override;
  /// Just before the network is asked to show (after the request is kept).
  virtual void BeforeShow() {}
  /// The network's fallback event of the type.
  void OnFallback();

  CrossPromotion::Data::AdType _sdkType;
};

}  // namespace Zorvane::Ads
