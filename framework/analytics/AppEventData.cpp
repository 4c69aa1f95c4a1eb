#include "framework/analytics/AppEventData.h"

#include <cmath>
#include <cstdint>

namespace Zorvane::Analytics {

namespace {

// Whole numbers are written without a fraction ("7", not "7.0"); others as the shortest text that
// reads back as the same double.
nlohmann::json NumberJson(double value) {
  if (std::isfinite(value) && std::fabs(value) < 9007199254740992.0 && value == std::trunc(value))
    return static_cast<int64_t>(value);
  return value;
}

template <class T>
nlohmann::json OptionalJson(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

std::optional<std::string> OptionalText(const nlohmann::json& j, const char* name) {
  const auto& v = j.at(name);
  if (v.is_null()) return std::nullopt;
  return v.get<std::string>();
}

EventParams OptionalParams(const nlohmann::json& j, const char* name) {
  const auto& v = j.at(name);
  if (v.is_null()) return std::nullopt;
  return v.get<std::vector<EventParam>>();
}

nlohmann::json ParamsJson(const EventParams& params) {
  if (!params) return nullptr;
  nlohmann::json out = nlohmann::json::array();
  for (const auto& p : *params) out.push_back(p);
  return out;
}

}  // namespace

void to_json(nlohmann::json& j, const EventParam& p) {
  j = nlohmann::json::object();
  j["key"] = p.Key;
  j["string_value"] = OptionalJson(p.StringValue);
  j["numeric_value"] = p.NumericValue ? NumberJson(*p.NumericValue) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& j, EventParam& p) {
  p.Key = j.at("key").get<std::string>();
  p.StringValue = OptionalText(j, "string_value");
  const auto& n = j.at("numeric_value");
  if (n.is_null()) {
    p.NumericValue.reset();
  } else {
    if (!n.is_number()) throw nlohmann::json::type_error::create(302, "numeric_value is not a number", &n);
    p.NumericValue = n.get<double>();
  }
}

void to_json(nlohmann::json& j, const AppEventData& d) {
  j = nlohmann::json::object();
  j["ev_name"] = d.EventName;
  j["user_id"] = OptionalJson(d.UserId);
  j["p_user_id"] = OptionalJson(d.PUserId);
  j["params"] = ParamsJson(d.Params);
}

void from_json(const nlohmann::json& j, AppEventData& d) {
  d.EventName = j.at("ev_name").get<std::string>();
  d.UserId = OptionalText(j, "user_id");
  d.PUserId = OptionalText(j, "p_user_id");
  d.Params = OptionalParams(j, "params");
}

void to_json(nlohmann::json& j, const AppEventSend& s) {
  j = nlohmann::json::object();
  j["Index"] = s.Index;
  j["EventData"] = s.EventData;
  j["EventParam"] = ParamsJson(s.EventParam);
}

void from_json(const nlohmann::json& j, AppEventSend& s) {
  const auto& index = j.at("Index");
  if (!index.is_number_integer() || index.get<int64_t>() < INT32_MIN || index.get<int64_t>() > INT32_MAX)
    throw nlohmann::json::type_error::create(302, "Index is not an int", &index);
  s.Index = static_cast<int>(index.get<int64_t>());
  s.EventData = j.at("EventData").get<AppEventData>();
  s.EventParam = OptionalParams(j, "EventParam");
}

std::string AppEventSend::ToString() const { return nlohmann::json(*this).dump(); }

std::vector<uint8_t> AppEventSend::ToByteEventParams() const {
  const std::string text = nlohmann::json(EventData).dump();
  return {text.begin(), text.end()};
}

}  // namespace Zorvane::Analytics
