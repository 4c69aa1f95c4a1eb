/*
 * Connects the network's rewarded events to the shared full-screen rules and decides whether the
 * reward was earned. The finish and close events work as a pair: finishing only records _rewarded,
 * and closing turns that record into the answer. BeforeShow clears the record, so each new show
 * starts unearned.
 */
#include "framework/ads/ZCrossPromotionRewardAds.h"

#include "crosspromo/network/CrossPromotionCallbacks.h"

namespace Zorvane::Ads {

using CrossPromotion::Core::CrossPromotionCallbacks;
using CrossPromotion::Data::AdErrorInfo;
using CrossPromotion::Data::AdInfo;

ZCrossPromotionRewardAds::ZCrossPromotionRewardAds(Util::ICoroutineManager* coroutineManager)
    : ZCrossPromotionFullScreenAds(CrossPromotion::Data::AdType::Reward, coroutineManager) {}

// Must run in this destructor, while the override of Unsubscribe can still be reached.
ZCrossPromotionRewardAds::~ZCrossPromotionRewardAds() { Unsubscribe(); }

void ZCrossPromotionRewardAds::Subscribe() {
  CrossPromotionCallbacks::OnRewardLoadedEvent.Add(this, [this](const AdInfo&) { OnLoaded(); });
  CrossPromotionCallbacks::OnRewardLoadFailedEvent.Add(this, [this](const AdErrorInfo&) { OnLoadFailed(); });
  CrossPromotionCallbacks::OnRewardDisplayFinishedEvent.Add(this, [this](const AdInfo&) { OnDisplayFinished(); });
  CrossPromotionCallbacks::OnRewardDisplayClosedEvent.Add(this, [this](const AdInfo&) { OnDisplayClosed(); });
  CrossPromotionCallbacks::OnRewardFallbackEvent.Add(this, [this] { OnFallback(); });
}

void ZCrossPromotionRewardAds::Unsubscribe() {
  CrossPromotionCallbacks::OnRewardLoadedEvent.Remove(this);
  CrossPromotionCallbacks::OnRewardLoadFailedEvent.Remove(this);
  CrossPromotionCallbacks::OnRewardDisplayFinishedEvent.Remove(this);
  CrossPromotionCallbacks::OnRewardDisplayClosedEvent.Remove(this);
  CrossPromotionCallbacks::OnRewardFallbackEvent.Remove(this);
}

// Gives no answer yet; the request stays open until the ad is closed.
void ZCrossPromotionRewardAds::OnDisplayFinished() {
  _isRunning = false;
  _isShowing = false;
  _rewarded = true;
}

void ZCrossPromotionRewardAds::OnDisplayClosed() {
  _isRunning = false;
  _isShowing = false;
  // Finish then close answers (true, false); a close alone answers (false, true).
  Answer(_rewarded, !_rewarded);
  // Cleared so that a further close event cannot count the same reward again.
  _rewarded = false;
}

}  // namespace Zorvane::Ads
