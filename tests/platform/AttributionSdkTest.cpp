#include <gtest/gtest.h>

#include "platform/AttributionSdk.h"

using platform::AttributionEvent;
using platform::AttributionSdk;

// What tests of the callers read: every event in order, with its parameters in the order added
// (repeated keys kept), each a copy that later changes of the caller's event do not reach.
TEST(AttributionSdk, KeepsEveryTrackedEventAsSent) {
  AttributionSdk::ResetForTests();
  AttributionEvent first("abc123");
  first.AddCallbackParameter("level", "12");
  first.AddCallbackParameter("level", "13");
  AttributionSdk::TrackEvent(first);
  first.AddCallbackParameter("late", "x");
  AttributionSdk::TrackEvent(AttributionEvent("zz9999"));

  const auto& events = AttributionSdk::TrackedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].token(), "abc123");
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(events[0].callbackParameters(), (std::vector<P>{{"level", "12"}, {"level", "13"}}));
  EXPECT_EQ(events[1].token(), "zz9999");
  EXPECT_TRUE(events[1].callbackParameters().empty());

  AttributionSdk::ResetForTests();
  EXPECT_TRUE(AttributionSdk::TrackedEvents().empty());
}
