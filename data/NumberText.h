#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvello::LocalData {

/// Numbers held as decimal text in the stage records and data tables. Reading never throws: a text
/// that is not a number gives nothing (Try*) or the caller's default, with a logged line (To*).
struct NumberText {
  /// A 32-bit integer: optional white space around, an optional sign, decimal digits.
  static std::optional<int32_t> TryInt(std::string_view text);
  /// A finite 32-bit float: optional white space around, an optional sign, digits with an optional
  /// point and exponent.
  static std::optional<float> TryFloat(std::string_view text);

  /// The decimal text of a number read into a text field: a whole number in digits without a point
  /// (3000.0 gives "3000", so it reads back with TryInt), any other in the shortest form that reads back
  /// to the same value ("2.5", "1e+20"). `value` must be finite.
  static std::string Format(double value);

  /// The integer in `text`, or `defaultValue` when the text is unset or no integer; `what` names the
  /// field in the logged line.
  static int32_t ToInt(const std::optional<std::string>& text, int32_t defaultValue, std::string_view what);
  static int32_t ToInt(std::string_view text, int32_t defaultValue, std::string_view what);
  /// The float in `text`, or `defaultValue` when the text is unset or no number.
  static float ToFloat(const std::optional<std::string>& text, float defaultValue, std::string_view what);
  static float ToFloat(std::string_view text, float defaultValue, std::string_view what);
};

}  // namespace Tarvello::LocalData
