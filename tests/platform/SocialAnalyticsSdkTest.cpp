#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/SocialAnalyticsSdk.h"

using platform::SocialAnalyticsSdk;

// Like the real SDK, app events before initialisation are dropped (with a warning); after it they are
// kept with their value and parameters.
TEST(SocialAnalyticsSdk, AcceptsAppEventsOnlyOnceInitialised) {
  SocialAnalyticsSdk::ResetForTests();
  engine::Log::SetStderr(false);
  engine::LogCapture log;
  SocialAnalyticsSdk::LogAppEvent("early", std::nullopt, {});
  EXPECT_TRUE(SocialAnalyticsSdk::AppEvents().empty());
  EXPECT_TRUE(log.Contains("before initialisation"));

  int completions = 0;
  SocialAnalyticsSdk::Init([&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(SocialAnalyticsSdk::IsInitialized());
  SocialAnalyticsSdk::LogAppEvent("spent", 25.0f, {{"itemname", std::string("hammer")}, {"level", 3}});
  ASSERT_EQ(SocialAnalyticsSdk::AppEvents().size(), 1u);
  const auto& e = SocialAnalyticsSdk::AppEvents()[0];
  EXPECT_EQ(e.name, "spent");
  EXPECT_EQ(e.valueToSum, 25.0f);
  EXPECT_EQ(std::get<std::string>(e.parameters.at("itemname")), "hammer");
  EXPECT_EQ(std::get<int>(e.parameters.at("level")), 3);
  engine::Log::SetStderr(true);
  SocialAnalyticsSdk::ResetForTests();
}
