/*
 * Converts between decimal text and numbers on top of from_chars and to_chars, which ignore the
 * locale. The Try functions trim the text, parse it and demand that all of it is consumed. The To
 * functions call them and turn an empty result into the caller's default and a warning; their
 * overloads for optional text handle the unset case and pass the rest on.
 */
#include "data/NumberText.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"

namespace Tarvello::LocalData {
namespace {
std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}
void LogBad(std::string_view what, std::string_view text, std::string_view kind, std::string_view def) {
  engine::Log::Warning(std::string(what) + ": \"" + std::string(text) + "\" is not " + std::string(kind) +
                       "; using " + std::string(def));
}
}  // namespace

std::optional<int32_t> NumberText::TryInt(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars takes a leading minus but no plus, so the plus is removed here. The second test
  // keeps "+-5" from being read as -5 once its plus is gone.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  // The end test refuses trailing characters, as in "12a" or "3.5"; a number too large for 32
  // bits, such as "2147483648", is reported through ec.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> NumberText::TryFloat(std::string_view text) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  // Only plain decimal forms: from_chars would also take "inf" and "nan".
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // A number too large for a float, such as "1e99", is refused here and not turned into infinity.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Negative zero counts as whole and comes out as "0".
std::string NumberText::Format(double value) {
  // Below 1e15 a whole double is exact in 64 bits, and in plain digits it reads back as an integer.
  if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<int64_t>(value));
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

int32_t NumberText::ToInt(std::string_view text, int32_t def, std::string_view what) {
  if (auto v = TryInt(text)) return *v;
  LogBad(what, text, "an integer", std::to_string(def));
  return def;
}
int32_t NumberText::ToInt(const std::optional<std::string>& text, int32_t def, std::string_view what) {
  if (!text) {
    engine::Log::Warning(std::string(what) + " is unset; using " + std::to_string(def));
    return def;
  }
  // A std::string converts to the parameter of either overload, so the call would be ambiguous
  // without the explicit string_view.
  return ToInt(std::string_view(*text), def, what);
}

float NumberText::ToFloat(std::string_view text, float def, std::string_view what) {
  if (auto v = TryFloat(text)) return *v;
  LogBad(what, text, "a number", std::to_string(def));
  return def;
}
float NumberText::ToFloat(const std::optional<std::string>& text, float def, std::string_view what) {
  if (!text) {
    engine::Log::Warning(std::string(what) + " is unset; using " + std::to_string(def));
    return def;
  }
  return ToFloat(std::string_view(*text), def, what);
}

}  // namespace Tarvello::LocalData
