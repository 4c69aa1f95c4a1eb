#pragma once

namespace Advertisement::Msg {

/// Asks the ad manager for an interstitial whatever the interstitial rule says.
struct NoConditionInterstitialAdEvent {};

}  // namespace Advertisement::Msg
