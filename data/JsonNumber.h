#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/NumberText.h"

namespace Tarvello::LocalData {

// The one reading of "a JSON number or a digit string" that every record read from JSON shares: the
// stage record and the stage row (both from the same stage text) and the user record. A field of
// either kind takes both forms, so one stage text gives the same number to both stage readers.

/// A 32-bit integer read from a JSON value (nlohmann::json or ordered_json): a whole number in range
/// (also written with a point, as 4.0), or a string holding a decimal integer as NumberText::TryInt
/// reads it (white space around and a sign allowed: " 10" is 10). Nothing for any other value, null
/// included.
template <class Json>
std::optional<int32_t> JsonInt32(const Json& v) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (v.is_number_unsigned()) {
    uint64_t u = v.template get<uint64_t>();
    if (u > static_cast<uint64_t>(kMax)) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (v.is_number_integer()) {
    int64_t i = v.template get<int64_t>();
    if (i < kMin || i > kMax) return std::nullopt;
    return static_cast<int32_t>(i);
  }
  if (v.is_number_float()) {
    double d = v.template get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(kMin) || d > static_cast<double>(kMax))
      return std::nullopt;
    return static_cast<int32_t>(d);
  }
  if (v.is_string()) return NumberText::TryInt(v.template get_ref<const std::string&>());
  return std::nullopt;
}

/// A text field read from a JSON value: a string as it is, a number as its decimal text
/// (NumberText::Format: 12 and 12.0 give "12", 2.5 gives "2.5"). Nothing for any other value; null is
/// the caller's to treat (a stage field left unset).
template <class Json>
std::optional<std::string> JsonText(const Json& v) {
  if (v.is_string()) return v.template get<std::string>();
  if (v.is_number_unsigned()) return std::to_string(v.template get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.template get<int64_t>());
  if (v.is_number_float()) {
    double d = v.template get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return NumberText::Format(d);
  }
  return std::nullopt;
}

}  // namespace Tarvello::LocalData
