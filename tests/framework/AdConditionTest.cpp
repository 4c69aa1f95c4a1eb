#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "FrameworkTestSupport.h"
#include "framework/ads/AdCondition.h"

using Advertisement::Msg::AdCondition;
using framework_test::SecondsAgo;

namespace {
struct RuleCase {
  const char* what;
  int level;
  int playCount;
  std::optional<int64_t> secondsSinceStart;  // nothing: the minimum date, as before the first world-map start
  bool due;
};
}  // namespace

// The first row whose level is reached decides; the play count must be strictly above the row's, the
// cool time is reached at exactly 180 whole seconds.
TEST(AdCondition, InterstitialRuleByLevelPlayCountAndCoolTime) {
  framework_test::Sandbox box("ads-rule");
  const RuleCase cases[] = {
      {"below level 10, whatever was played or waited", 9, 50, std::nullopt, false},
      {"level 10, third request", 10, 3, 0, true},
      {"level 10, second request, 179 s", 10, 2, 179, false},
      {"level 10, second request, 180 s", 10, 2, 180, true},
      {"level 1500, second request", 1500, 2, 0, false},
      {"level 1501, second request", 1501, 2, 0, true},
      {"level 1501, first request", 1501, 1, 179, false},
      {"level 1501, first request, 180 s", 1501, 1, 180, true},
      {"level 10 before the first world-map start", 10, 0, std::nullopt, true},
      {"start time in the future (clock set back)", 10, 0, -600, false},
  };
  AdCondition condition;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    GamePlayDatas::GamePlayCount = c.playCount;
    GamePlayDatas::InterstitialTimeStart = c.secondsSinceStart ? SecondsAgo(*c.secondsSinceStart) : DateTime::MinValue();
    EXPECT_EQ(condition.CheckInterstitial(c.level), c.due);
  }
}

// Elapsed time counts whole seconds only, and a span beyond the 32-bit range counts as the largest
// integer rather than wrapping round.
TEST(AdCondition, CoolTimeTruncatesAndHoldsWithinTheIntegerRange) {
  framework_test::Sandbox box("ads-cooltime");
  AdCondition condition;
  GamePlayDatas::InterstitialTimeStart =
      DateTime(SecondsAgo(180).Ticks() + DateTime::kTicksPerSecond / 10, DateTime::Kind::Local);  // 179.9 s
  EXPECT_FALSE(condition.CheckCoolTime(180));
  EXPECT_TRUE(condition.CheckCoolTime(179));

  GamePlayDatas::InterstitialTimeStart = DateTime::MinValue();  // some 64 billion seconds ago
  EXPECT_TRUE(condition.CheckCoolTime(INT_MAX));
  GamePlayDatas::InterstitialTimeStart = DateTime(DateTime::kMaxTicks, DateTime::Kind::Local);
  EXPECT_FALSE(condition.CheckCoolTime(0));
}
