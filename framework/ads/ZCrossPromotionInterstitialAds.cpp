/*
 * Connects the network's interstitial events to the full-screen request rules of the base classes.
 * Load results and fallbacks go straight to inherited handlers, while closing the ad is handled
 * here and ends the request with its answer.
 */
#include "framework/ads/ZCrossPromotionInterstitialAds.h"

#include "crosspromo/network/CrossPromotionCallbacks.h"

namespace Zorvane::Ads {

using CrossPromotion::Core::CrossPromotionCallbacks;
using CrossPromotion::Data::AdErrorInfo;
using CrossPromotion::Data::AdInfo;

ZCrossPromotionInterstitialAds::ZCrossPromotionInterstitialAds(Util::ICoroutineManager* coroutineManager)
    : ZCrossPromotionFullScreenAds(CrossPromotion::Data::AdType::Interstitial, coroutineManager) {}

// Unsubscribing belongs here, since a base destructor could no longer reach this class's override.
ZCrossPromotionInterstitialAds::~ZCrossPromotionInterstitialAds() { Unsubscribe(); }

// The lambdas capture this and are registered under it as owner, so an event added here also needs
// its removal in Unsubscribe.
void ZCrossPromotionInterstitialAds::Subscribe() {
  CrossPromotionCallbacks::OnInterstitialLoadedEvent.Add(this, [this](const AdInfo&) { OnLoaded(); });
  CrossPromotionCallbacks::OnInterstitialLoadFailedEvent.Add(this, [this](const AdErrorInfo&) { OnLoadFailed(); });
  CrossPromotionCallbacks::OnInterstitialDisplayClosedEvent.Add(this, [this](const AdInfo&) { OnDisplayClosed(); });
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Add(this, [this] { OnFallback(); });
}

void ZCrossPromotionInterstitialAds::Unsubscribe() {
  CrossPromotionCallbacks::OnInterstitialLoadedEvent.Remove(this);
  CrossPromotionCallbacks::OnInterstitialLoadFailedEvent.Remove(this);
  CrossPromotionCallbacks::OnInterstitialDisplayClosedEvent.Remove(this);
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Remove(this);
}

void ZCrossPromotionInterstitialAds::OnDisplayClosed() {
  // Both flags drop before Answer, so anything it calls already finds them false.
  _isRunning = false;
  _isShowing = false;
  Answer(true, true);
}

}  // namespace Zorvane::Ads
