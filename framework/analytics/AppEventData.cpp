/*
 * Converts queued analytics events to JSON and back, by two routes that have to agree. The to_json
 * and from_json functions go through a document and serve ToString, the request body and reading.
 * QueueJsonText writes the same text straight into a string through the Write helpers. A field
 * added or renamed on one route has to change on the other too, at its sorted place.
 */
#include "framework/analytics/AppEventData.h"

#include <cmath>
#include <charconv>
#include <cstdint>

namespace Zorvane::Analytics {

namespace {

// Whole numbers are written without a fraction ("7", not "7.0"); others as the shortest text that
// reads back as the same double.
bool IsWhole(double value) {
  // The bound is 2 to the power 53; below it a whole double converts to int64_t exactly.
  // Infinities and NaN fail the first test and so never reach the cast in the callers.
  return std::isfinite(value) && std::fabs(value) < 9007199254740992.0 && value == std::trunc(value);
}

// 7.0 becomes the integer 7 and 2.5 stays a double. NaN stays a double too, which the library
// dumps as null, so it reads back as an absent value.
nlohmann::json NumberJson(double value) {
  if (IsWhole(value)) return static_cast<int64_t>(value);
  return value;
}

template <class T>
nlohmann::json OptionalJson(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Null and a missing field differ: null gives nullopt, while at() throws when the name is not
// there.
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
  // Starts as an explicit array because a default json is null: an empty list has to come out as
  // [] and stay distinct from absent parameters.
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
    // Whole and fractional numbers are both accepted, since NumberJson stores 7.0 as the integer
    // 7.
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

// Fields are assigned one by one, so a throw part way leaves the earlier ones already overwritten
// in d.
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
  // The range is tested before the narrowing cast, so 2147483648 throws instead of wrapping. 1.0
  // is refused as well, because the parser keeps it as a floating-point number.
  if (!index.is_number_integer() || index.get<int64_t>() < INT32_MIN || index.get<int64_t>() > INT32_MAX)
    throw nlohmann::json::type_error::create(302, "Index is not an int", &index);
  s.Index = static_cast<int>(index.get<int64_t>());
  s.EventData = j.at("EventData").get<AppEventData>();
  s.EventParam = OptionalParams(j, "EventParam");
}

namespace {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // The lead byte gives the number of continuation bytes and the top bits of the code point, and
    // each continuation byte adds six bits. E2 82 AC starts with extra 2 and cp 0x2, then goes to
    // 0x82 and 0x20AC.
    int extra;
    uint32_t cp;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07;
    } else {
      return false;
    }
    // The bytes left include the lead byte, so they must exceed extra for text[i + k] to stay
    // inside the view.
    if (text.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point that needs each length, indexed by extra; slot 0 is filler. C0 80
    // decodes to 0, below 0x80, and is rejected as overlong.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// A JSON string as the document's writer writes it: quotes, backslashes and control characters
// escaped (\b \f \n \r \t, others as \u00xx), everything else as it is.
void WriteString(std::string& out, std::string_view text) {
  // Tested before anything is appended, because the loop below copies bytes from 0x80 up
  // unchanged.
  if (!IsUtf8(text)) {
    out += nlohmann::json(std::string(text)).dump();  // throws, as the document's writer does
    return;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    // With a signed char, a byte such as 0xC3 would be negative and pass for a control character
    // below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void WriteOptionalString(std::string& out, const std::optional<std::string>& text) {
  if (text) {
    WriteString(out, *text);
  } else {
    out += "null";
  }
}

template <class Int>
void WriteInteger(std::string& out, Int value) {
  // The longest int64_t takes 20 characters with its sign, so the conversion fits. to_chars adds
  // no terminator, hence the append by range.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

// Keys in the order the document keeps them (sorted).
void WriteParam(std::string& out, const EventParam& p) {
  out += "{\"key\":";
  WriteString(out, p.Key);
  out += ",\"numeric_value\":";
  if (!p.NumericValue) {
    out += "null";
  } else {
    const double value = *p.NumericValue;
    // Has to make the same choice as NumberJson, or the two routes would write different text.
    if (IsWhole(value))
      WriteInteger(out, static_cast<int64_t>(value));
    else
      out += nlohmann::json(value).dump();  // the document's own number format
  }
  out += ",\"string_value\":";
  WriteOptionalString(out, p.StringValue);
  out += '}';
}

void WriteParams(std::string& out, const EventParams& params) {
  if (!params) {
    out += "null";
    return;
  }
  out += '[';
  for (size_t i = 0; i < params->size(); ++i) {
    if (i) out += ',';
    WriteParam(out, (*params)[i]);
  }
  out += ']';
}

}  // namespace

std::string QueueJsonText(const std::deque<AppEventSend>& queue) {
  std::string out;
  // A starting estimate of 512 bytes an item to save regrowth; longer items still fit.
  out.reserve(queue.size() * 512);
  out += '[';
  bool first = true;
  for (const AppEventSend& item : queue) {
    if (!first) out += ',';
    first = false;
    out += "{\"EventData\":{\"ev_name\":";
    WriteString(out, item.EventData.EventName);
    // "p_user_id" comes before "params" because '_' sorts below 'a'; likewise the capital in
    // "Index" only has to follow "EventParam".
    out += ",\"p_user_id\":";
    WriteOptionalString(out, item.EventData.PUserId);
    out += ",\"params\":";
    WriteParams(out, item.EventData.Params);
    out += ",\"user_id\":";
    WriteOptionalString(out, item.EventData.UserId);
    out += "},\"EventParam\":";
    WriteParams(out, item.EventParam);
    out += ",\"Index\":";
    WriteInteger(out, item.Index);
    out += '}';
  }
  out += ']';
  return out;
}

std::string AppEventSend::ToString() const { return nlohmann::json(*this).dump(); }

// Built through to_json, so dump throws here too when a text is not valid UTF-8.
std::vector<uint8_t> AppEventSend::ToByteEventParams() const {
  const std::string text = nlohmann::json(EventData).dump();
  return {text.begin(), text.end()};
}

}  // namespace Zorvane::Analytics
