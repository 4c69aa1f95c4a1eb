#include "crosspromo/network/CrossPromotionCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvane::CrossPromotion::Core::CrossPromotionCallbacks;
using Zorvane::CrossPromotion::Core::CrossPromotionEvent;

TEST(CrossPromotionEvent, HandlersRunInTheOrderAddedAndLeaveByOwner) {
  CrossPromotionEvent<> event;
  std::vector<std::string> calls;
  int a = 0, b = 0;
  event.Raise();  // without a handler: nothing
  event.Add(&a, [&calls] { calls.push_back("a1"); });
  event.Add(&b, [&calls] { calls.push_back("b"); });
  event.Add(&a, [&calls] { calls.push_back("a2"); });
  event.Add(&b, nullptr);  // ignored
  EXPECT_EQ(event.Count(), 3u);
  EXPECT_EQ(event.Count(&a), 2u);

  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "a2"}));

  event.Remove(&a);
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
  EXPECT_EQ(event.Count(&a), 0u);
}

TEST(CrossPromotionEvent, ChangesDuringARaiseTakeEffectAsPromised) {
  CrossPromotionEvent<int> event;
  std::vector<std::string> calls;
  int a = 0, b = 0, c = 0;
  // a removes b (not called any more this round) and adds c (first called next round).
  event.Add(&a, [&](int v) {
    calls.push_back("a" + std::to_string(v));
    event.Remove(&b);
    event.Add(&c, [&calls](int w) { calls.push_back("c" + std::to_string(w)); });
  });
  event.Add(&b, [&calls](int v) { calls.push_back("b" + std::to_string(v)); });

  event.Raise(1);
  EXPECT_EQ(calls, std::vector<std::string>{"a1"});
  event.Remove(&a);
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c2"}));
}

TEST(CrossPromotionCallbacks, TheThreeFallbackEventsAreSeparate) {
  CrossPromotionCallbacks::ClearForTests();
  std::string heard;
  int owner = 0;
  CrossPromotionCallbacks::OnBannerFallbackEvent.Add(&owner, [&heard] { heard += "B"; });
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Add(&owner, [&heard] { heard += "I"; });
  CrossPromotionCallbacks::OnRewardFallbackEvent.Add(&owner, [&heard] { heard += "R"; });

  CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();
  CrossPromotionCallbacks::OnBannerFallbackEvent.Raise();
  CrossPromotionCallbacks::OnInterstitialFallbackEvent.Raise();
  EXPECT_EQ(heard, "RBI");

  CrossPromotionCallbacks::ClearForTests();
  CrossPromotionCallbacks::OnRewardFallbackEvent.Raise();
  EXPECT_EQ(heard, "RBI");
  EXPECT_EQ(CrossPromotionCallbacks::OnBannerFallbackEvent.Count(), 0u);
}
