/*
 * Checks the switch that decides which analytics events are kept, and the answer given by the
 * dependency check. Both live in static state shared by the whole process, so the test resets
 * before it starts and again midway.
 */
#include <gtest/gtest.h>

#include "platform/MobileAnalyticsSdk.h"

using platform::MobileAnalyticsSdk;

// Events count only while collection is on; the dependency check answers what a test set, and a fresh
// SDK answers Available again.
TEST(MobileAnalyticsSdk, CollectsOnlyWhileCollectionIsOn) {
  MobileAnalyticsSdk::ResetForTests();
  // Collection is off after a reset, so this event is lost, not held back until the switch goes
  // on.
  MobileAnalyticsSdk::LogEvent("level_start", "level", 1);
  MobileAnalyticsSdk::SetAnalyticsCollectionEnabled(true);
  MobileAnalyticsSdk::LogEvent("level_start", "level", 2);
  MobileAnalyticsSdk::SetAnalyticsCollectionEnabled(false);
  MobileAnalyticsSdk::LogEvent("level_start", "level", 3);
  // The values 1, 2 and 3 tell the calls apart: only 2 was logged between on and off.
  ASSERT_EQ(MobileAnalyticsSdk::Events().size(), 1u);
  EXPECT_EQ(MobileAnalyticsSdk::Events()[0].name, "level_start");
  EXPECT_EQ(MobileAnalyticsSdk::Events()[0].parameters, (std::vector<std::pair<std::string, int>>{{"level", 2}}));

  std::vector<MobileAnalyticsSdk::DependencyStatus> answers;
  auto check = [&] { MobileAnalyticsSdk::CheckAndFixDependencies([&](auto s) { answers.push_back(s); }); };
  check();
  MobileAnalyticsSdk::SetDependencyStatusForTests(MobileAnalyticsSdk::DependencyStatus::UnavailableUpdating);
  check();
  MobileAnalyticsSdk::ResetForTests();
  check();
  using S = MobileAnalyticsSdk::DependencyStatus;
  // Nothing is stepped or awaited before this comparison, so each callback must have run inside
  // its check.
  EXPECT_EQ(answers, (std::vector<S>{S::Available, S::UnavailableUpdating, S::Available}));
  EXPECT_STREQ(MobileAnalyticsSdk::StatusName(S::UnavailableUpdating), "UnavailableUpdating");
}
