#include "crosspromo/network/CrossPromotionCallbacks.h"

namespace Zorvane::CrossPromotion::Core {

void CrossPromotionCallbacks::ClearForTests() {
  OnBannerFallbackEvent.Clear();
  OnInterstitialFallbackEvent.Clear();
  OnRewardFallbackEvent.Clear();
}

}  // namespace Zorvane::CrossPromotion::Core
