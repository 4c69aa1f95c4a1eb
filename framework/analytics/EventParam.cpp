#include "framework/analytics/EventParam.h"

#include <cmath>
#include <utility>

namespace Zorvane::Analytics {
namespace {
// Rounds to DecimalPlaceLimit places, ties to even. Beyond 1e16 a double has no decimals left to cut.
double RoundToLimit(double value) {
  constexpr double kPower = 1e6;
  static_assert(EventParam::DecimalPlaceLimit == 6, "kPower is 10 to the DecimalPlaceLimit");
  if (!(std::fabs(value) < 1e16)) return value;
  return std::nearbyint(value * kPower) / kPower;  // the default rounding mode rounds ties to even
}
}  // namespace

EventParam::EventParam(std::string key, std::string value) : Key(std::move(key)), StringValue(std::move(value)) {}

EventParam::EventParam(std::string key, int32_t value) : Key(std::move(key)), NumericValue(value) {}

EventParam::EventParam(std::string key, float value) : EventParam(std::move(key), static_cast<double>(value)) {}

EventParam::EventParam(std::string key, double value) : Key(std::move(key)), NumericValue(RoundToLimit(value)) {}

}  // namespace Zorvane::Analytics
