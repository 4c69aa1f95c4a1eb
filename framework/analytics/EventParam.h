#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Zorvane::Analytics {

/// One typed parameter of an analytics event: a name and either a text or a number. Numbers other
/// than integers keep DecimalPlaceLimit decimal places (rounded half to even), so a float 0.1 is
/// kept as 0.1 and not as the float's longer exact value.
class EventParam {
 public:
  static constexpr int DecimalPlaceLimit = 6;

  /// No name, no value.
  EventParam() = default;
  EventParam(std::string key, std::string value);
  EventParam(std::string key, int32_t value);
  /// Widened to double, then rounded.
  EventParam(std::string key, float value);
  EventParam(std::string key, double value);

  std::string Key;
  std::optional<std::string> StringValue;
  std::optional<double> NumericValue;
};

}  // namespace Zorvane::Analytics
