#include "framework/ads/ZCrossPromotionFullScreenAds.h"

#include "crosspromo/network/CrossPromotionSdk.h"

namespace Zorvane::Ads {

using CrossPromotion::Core::CrossPromotionSdk;

void ZCrossPromotionFullScreenAds::SdkLoad() { CrossPromotionSdk::Load(_sdkType); }
bool ZCrossPromotionFullScreenAds::SdkIsReady() const { return CrossPromotionSdk::IsLoaded(_sdkType); }
void ZCrossPromotionFullScreenAds::SdkShow() { CrossPromotionSdk::Show(_sdkType); }

void ZCrossPromotionFullScreenAds::Show(const ResultCallback& callback, const std::any&) {
  if (RefuseWhileRunning(callback)) return;
  // Nothing loaded: the network falls back at once, and the load goes on in the background.
  if (!CrossPromotionSdk::IsLoaded(_sdkType)) LoadAd();
  BeginRequest(callback);
  BeforeShow();
  ShowAd();
}

void ZCrossPromotionFullScreenAds::OnFallback() {
  _isRunning = false;
  _isShowing = false;
  DropCallback();
}

}  // namespace Zorvane::Ads
