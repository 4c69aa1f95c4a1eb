/*
 * Maps rows to and from JSON by walking the field list each row type supplies through Fields(), so
 * one pair of templates serves them all. The rules argument decides how forgiving the reading is;
 * the first bad field ends it with a Malformed error.
 */
#include "data/LocalDataJson.h"

#include <cstdint>

#include "data/JsonNumber.h"

namespace Tarvello::LocalData {
namespace {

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
    // A missing field is no error even under Strict; the row keeps its default.
    if (it == object.end()) continue;
    const nlohmann::json& v = *it;
    // A field entry with a null intField is a text field, reached through textField.
    if (f.intField) {
      // Table sources hold ints as JSON integers only; stage texts may also give 12.0 or "12".
      if (strict && !v.is_number_integer()) return FieldError(f.name, "not an integer");
      auto n = JsonInt32(v);
      // Tells the two failures apart: 3000000000 is "number out of range", while "abc" is "not an
      // integer".
      if (!n) return FieldError(f.name, v.is_number_integer() ? "number out of range" : "not an integer");
      row.*f.intField = *n;
    } else if (strict) {
      if (!v.is_string()) return FieldError(f.name, "not a text");
      row.*f.textField = v.get<std::string>();
    } else if (!v.is_null()) {
      auto t = JsonText(v);
      if (!t) return FieldError(f.name, "not a text or number");
      row.*f.textField = std::move(*t);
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

// The template bodies live in this source file, so each row type must be instantiated here or its
// callers fail to link.
#define TARVELLO_INSTANTIATE(Type)                                                 \
  template Result<Type> RowFromJson<Type>(const nlohmann::json&, JsonRules);        \
  template nlohmann::json RowToJson<Type>(const Type&);
TARVELLO_LOCALDATA_ROWS(TARVELLO_INSTANTIATE)
#undef TARVELLO_INSTANTIATE

}  // namespace Tarvello::LocalData
