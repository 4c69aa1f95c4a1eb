#pragma once
#include <nlohmann/json.hpp>

#include "data/LocalDataRecords.h"
#include "data/LocalDataResult.h"

namespace Tarvello::LocalData {

/// How a JSON object maps onto a row's fields (keys are the field names).
enum class JsonRules {
  /// Table sources: every key must be a field, ints are JSON integers, texts are JSON strings.
  Strict,
  /// Stage records: unknown keys are ignored, null leaves a field unset, an int field takes a JSON
  /// integer or a string of decimal digits, a text field takes a string or a number (as its decimal text).
  Lenient,
};

/// A row or top-level record read from a JSON object.
template <class R>
Result<R> RowFromJson(const nlohmann::json& object, JsonRules rules);

/// A row as a JSON object (ints always, texts when they have a value).
template <class R>
nlohmann::json RowToJson(const R& row);

}  // namespace Tarvello::LocalData
