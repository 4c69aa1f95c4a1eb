#include "framework/ads/BannerConditionByResolution.h"

#include <gtest/gtest.h>

#include "engine/Screen.h"

// The play area is 640 x 960: height / width is 1.5.
TEST(BannerConditionByResolution, BannerFitsWhenTheScreenIsTallerThanTheSetRatio) {
  engine::Screen::Reset();
  Zorvane::Ads::BannerConditionByResolution condition;
  EXPECT_FALSE(condition.CanShowBanner());  // 1.5 is not smaller than 1.5

  struct Case {
    float ratio;
    bool fits;
  };
  for (const Case& c : {Case{1.0f, true}, Case{1.49f, true}, Case{1.5f, false}, Case{2.0f, false}}) {
    SCOPED_TRACE(c.ratio);
    condition.SetCondition(c.ratio);
    EXPECT_EQ(condition.CanShowBanner(), c.fits);
  }
}
