#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/NumberText.h"

namespace Tarvello::LocalData {

/// A 32-bit integer read from a JSON value (nlohmann::json or ordered_json): a whole number in range
/// (also written with a point, as 4.0), or a string holding a decimal integer. Nothing for any other
/// value.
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

}  // namespace Tarvello::LocalData
