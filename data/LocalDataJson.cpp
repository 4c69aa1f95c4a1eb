#include "data/LocalDataJson.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace Tarvello::LocalData {
namespace {

std::optional<int32_t> ParseInt32(const std::string& s) {
  int32_t v = 0;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, v);
  if (s.empty() || ec != std::errc() || p != e) return std::nullopt;
  return v;
}

LocalDataError FieldError(const char* field, const char* what) {
  return MakeError(LocalDataErrc::Malformed, std::string("field \"") + field + "\": " + what);
}

}  // namespace

template <class R>
Result<R> RowFromJson(const nlohmann::json& object, JsonRules rules) {
  if (!object.is_object()) return MakeError(LocalDataErrc::Malformed, "row is not a JSON object");
  bool strict = rules == JsonRules::Strict;
  if (strict) {
    for (auto& [key, value] : object.items()) {
      bool known = false;
      for (const auto& f : R::Fields()) known = known || key == f.name;
      if (!known) return MakeError(LocalDataErrc::Malformed, "unknown field \"" + key + "\"");
    }
  }
  R row;
  for (const auto& f : R::Fields()) {
    auto it = object.find(f.name);
    if (it == object.end() || (!strict && it->is_null())) continue;
    const nlohmann::json& v = *it;
    if (f.intField) {
      if (v.is_number_integer()) {
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                           : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
        if (!fits) return FieldError(f.name, "number out of range");
        row.*f.intField = static_cast<int32_t>(v.get<int64_t>());
      } else if (!strict && v.is_string()) {
        auto n = ParseInt32(v.get_ref<const std::string&>());
        if (!n) return FieldError(f.name, "not an integer");
        row.*f.intField = *n;
      } else {
        return FieldError(f.name, "not an integer");
      }
    } else {
      if (v.is_string())
        row.*f.textField = v.get<std::string>();
      else if (!strict && v.is_number())
        row.*f.textField = v.dump();
      else
        return FieldError(f.name, "not a text");
    }
  }
  return row;
}

template <class R>
nlohmann::json RowToJson(const R& row) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& f : R::Fields()) {
    if (f.intField)
      out[f.name] = row.*f.intField;
    else if (const Text& t = row.*f.textField)
      out[f.name] = *t;
  }
  return out;
}

#define TARVELLO_INSTANTIATE(Type)                                                 \
  template Result<Type> RowFromJson<Type>(const nlohmann::json&, JsonRules);        \
  template nlohmann::json RowToJson<Type>(const Type&);
TARVELLO_LOCALDATA_ROWS(TARVELLO_INSTANTIATE)
#undef TARVELLO_INSTANTIATE

}  // namespace Tarvello::LocalData
