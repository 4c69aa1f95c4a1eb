/*
 * Holds the hand-written serialiser of the event queue to the output of the JSON library. The same
 * items go through both, and the texts must match byte for byte, or both must throw on text that
 * is not UTF-8. The result is also read back to check that no item is lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/analytics/AppEventData.h"

using namespace Zorvane::Analytics;

namespace {

// The parameters are stored twice, in the event and beside it. The first assignment copies and the
// second moves; the other way round, the event would receive a moved-from value.
AppEventSend Item(int index, std::string name, EventParams params) {
  AppEventSend item;
  item.Index = index;
  item.EventData.EventName = std::move(name);
  item.EventData.Params = params;
  item.EventParam = std::move(params);
  return item;
}

}  // namespace

// The restore file's text written straight out must be the very text of the document it replaces, so
// files written before and after read back the same, and the body sent stays what the server knows.
TEST(QueueJsonText, WritesExactlyWhatTheDocumentWrites) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::deque<AppEventSend> queue;
  };
  AppEventSend withIds = Item(7, "purchase", std::vector<EventParam>{EventParam("item", "honey_10")});
  withIds.EventData.UserId = "0123456789abcdef0123456789abcdef";
  withIds.EventData.PUserId = "";
  // The rows cover places where two writers can easily differ. No list and an empty list are
  // distinct values. 9007199254740993.0 is 2^53 + 1, which a double cannot hold, so both sides get
  // 9007199254740992. The library writes a NaN as null.
  const Case cases[] = {
      {"empty queue", {}},
      {"no parameters at all", {Item(1, "start", std::nullopt)}},
      {"an empty parameter list", {Item(2, "start", std::vector<EventParam>{})}},
      {"ids set, one empty", {withIds}},
      {"numbers: whole, fraction, negative, large, tiny, float",
       {Item(3, "level",
             std::vector<EventParam>{EventParam("a", int32_t{-5}), EventParam("b", 31.25), EventParam("c", -0.5),
                                     EventParam("d", 1e20), EventParam("e", 1e-7), EventParam("f", 0.1f),
                                     EventParam("g", 9007199254740993.0), EventParam("h", int32_t{INT32_MIN})})}},
      {"not a number", {Item(4, "odd", std::vector<EventParam>{EventParam("n", nan)})}},
      {"escapes and unicode",
       {Item(5, "say \"hi\"\\\n\t\r\b\f\x01\x1f\x7f",
             std::vector<EventParam>{EventParam("k\xc3\xa9", "\xe2\x82\xac \xf0\x9f\x90\x9d"), EventParam()})}},
      {"several items, index extremes",
       {Item(INT32_MAX, "a", std::nullopt), Item(0, "b", std::vector<EventParam>{EventParam("x", "y")}),
        Item(-1, "", std::nullopt)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<AppEventSend> items(c.queue.begin(), c.queue.end());
    const std::string text = QueueJsonText(c.queue);
    EXPECT_EQ(text, nlohmann::json(items).dump());
    EXPECT_EQ(nlohmann::json::parse(text).get<std::vector<AppEventSend>>().size(), items.size());
  }
}

TEST(QueueJsonText, TextThatIsNotUtf8FailsAsTheDocumentDoes) {
  // The samples are broken in different ways; the last is sound at first and ends in the middle of
  // a character, so a check of the beginning alone would pass it.
  for (const char* bad : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ab\xe2\x82"}) {
    SCOPED_TRACE(bad);
    const std::deque<AppEventSend> queue{Item(1, bad, std::nullopt)};
    EXPECT_THROW(nlohmann::json(std::vector<AppEventSend>(queue.begin(), queue.end())).dump(), nlohmann::json::exception);
    EXPECT_THROW(QueueJsonText(queue), nlohmann::json::exception);
  }
}
