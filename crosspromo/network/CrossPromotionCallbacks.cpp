/*
 * Empties the thirteen static events one by one, so handlers added by one test do not reach the
 * next; a new event in the class needs its own line here.
 */
#include "crosspromo/network/CrossPromotionCallbacks.h"

namespace Zorvane::CrossPromotion::Core {

void CrossPromotionCallbacks::ClearForTests() {
  OnInitializedEvent.Clear();
  OnBannerLoadedEvent.Clear();
  OnBannerLoadFailedEvent.Clear();
  OnBannerFallbackEvent.Clear();
  OnInterstitialLoadedEvent.Clear();
  OnInterstitialLoadFailedEvent.Clear();
  OnInterstitialDisplayClosedEvent.Clear();
  OnInterstitialFallbackEvent.Clear();
  OnRewardLoadedEvent.Clear();
  OnRewardLoadFailedEvent.Clear();
  OnRewardDisplayFinishedEvent.Clear();
  OnRewardDisplayClosedEvent.Clear();
  OnRewardFallbackEvent.Clear();
}

}  // namespace Zorvane::CrossPromotion::Core
