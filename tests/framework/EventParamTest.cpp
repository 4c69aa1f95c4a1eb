/*
 * Builds an EventParam from text, int, float and double and compares its key and both optional
 * values with a table, so a change in rounding or in which value gets set shows up under the row's
 * name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/analytics/EventParam.h"

using Zorvane::Analytics::EventParam;

// Each typed constructor sets exactly one value; numbers other than integers keep six decimal places,
// rounded half to even after a float is widened to double.
TEST(EventParam, TypedConstructorsSetOneValue) {
  struct Case {
    const char* what;
    EventParam param;
    std::optional<std::string> text;
    std::optional<double> number;
  };
  // For example, 0.1f widens to about 0.1000000015, which is 100000.0015 millionths; that rounds
  // to 100000 and gives 0.1 again.
  const Case cases[] = {
      {"text", EventParam("k", std::string("hello")), "hello", std::nullopt},
      {"empty text", EventParam("k", std::string()), "", std::nullopt},
      {"int as is", EventParam("k", 123456789), std::nullopt, 123456789.0},
      {"float 0.1 is kept as 0.1", EventParam("k", 0.1f), std::nullopt, 0.1},
      {"double cut to six places", EventParam("k", 1.23456789), std::nullopt, 1.234568},
      {"tie rounds down to even", EventParam("k", 0.1234565), std::nullopt, 0.123456},
      {"tie rounds up to even", EventParam("k", 1.5e-6), std::nullopt, 2e-6},
      {"tie of 2.5 millionths", EventParam("k", 2.5e-6), std::nullopt, 2e-6},
      {"negative", EventParam("k", -2.0000004), std::nullopt, -2.0},
      {"too large to have decimals", EventParam("k", 1e17 + 0.5), std::nullopt, 1e17 + 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.param.Key, "k");
    // Compares optionals, so an empty text and no text are different results.
    EXPECT_EQ(c.param.StringValue, c.text);
    // Exact comparison without a tolerance: the rounded double must equal the literal.
    EXPECT_EQ(c.param.NumericValue, c.number);
  }
  const EventParam none;
  EXPECT_EQ(none.Key, "");
  EXPECT_FALSE(none.StringValue);
  EXPECT_FALSE(none.NumericValue);
}
