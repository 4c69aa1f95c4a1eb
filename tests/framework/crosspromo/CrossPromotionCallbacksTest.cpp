/*
 * Adds one listener per fallback event and checks that raising an event reaches its own listener
 * and that clearing empties them.
 */
#include "crosspromo/network/CrossPromotionCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvane::CrossPromotion::Core::CrossPromotionCallbacks;

TEST(CrossPromotionCallbacks, TheThreeFallbackEventsAreSeparate) {
  CrossPromotionCallbacks::ClearForTests();
  std::string heard;
  int owner = 0;
  CrossPromotionCallbacks::OnBannerFallbackEvent.Add(&owner, [&heard] { heard += "B"; });
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Add(&owner, [&heard] { heard += "I"; });
  CrossPromotionCallbacks::OnRewardFallbackEvent.Add(&owner, [&heard] { heard += "R"; });

  // Raised in another order than added, so "RBI" shows each call reached its own event.
  CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();
  CrossPromotionCallbacks::OnBannerFallbackEvent.Raise();
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Raise();
  EXPECT_EQ(heard, "RBI");

  // The lambdas hold a reference to a local, so they must be gone before the test returns.
  CrossPromotionCallbacks::ClearForTests();
  CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();
  EXPECT_EQ(heard, "RBI");
  EXPECT_EQ(CrossPromotionCallbacks::OnBannerFallbackEvent.Count(), 0u);
}
