#pragma once
#include "crosspromo/network/AdErrorInfo.h"
#include "crosspromo/network/AdInfo.h"
#include "platform/SdkEvent.h"

namespace Zorvane::CrossPromotion::Core {

/// One multicast event of the cross-promotion SDK (the events of every outside SDK share one shape).
template <class... Args>
using CrossPromotionEvent = platform::SdkEvent<Args...>;

/// The cross-promotion SDK's static events, through which its results reach the app. Per placement
/// type: loaded (the ad and its creative are ready; also at once on a load of a type already loaded),
/// load failed, display closed (by Close or by the player) and fallback, which tells that a Show did
/// not put an ad on screen (the ratio roll failed, nothing was loaded, or the creative could not be
/// shown). A rewarded ad also tells when its display finished (it counts as watched). Handlers added
/// at any time receive the later events.
///
/// The events are initialised before any dynamic initialisation and so outlive every object that
/// subscribes to them, also at the end of the program. Main thread only.
class CrossPromotionCallbacks {
 public:
  CrossPromotionCallbacks() = delete;

  /// Each successful session reply, once the placement ratios are stored.
  static constinit inline CrossPromotionEvent<> OnInitializedEvent{};

  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnBannerLoadedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdErrorInfo&> OnBannerLoadFailedEvent{};
  static constinit inline CrossPromotionEvent<> OnBannerFallbackEvent{};

  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnInterstitialLoadedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdErrorInfo&> OnInterstitialLoadFailedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnInterstitialDisplayClosedEvent{};
  static constinit inline CrossPromotionEvent<> OnInterstitialFallbackEvent{};

  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnRewardLoadedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdErrorInfo&> OnRewardLoadFailedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnRewardDisplayFinishedEvent{};
  static constinit inline CrossPromotionEvent<const Data::AdInfo&> OnRewardDisplayClosedEvent{};
  static constinit inline CrossPromotionEvent<> OnRewardFallbackEvent{};

  /// Tests only: drops every handler of every event.
  static void ClearForTests();
};

}  // namespace Zorvane::CrossPromotion::Core
