#pragma once
#include <nlohmann/json.hpp>

#include "data/LocalDataRecords.h"
#include "data/LocalDataResult.h"

namespace Tarvello::LocalData {

/// How a JSON object maps onto a row's fields (keys are the field names).
enum class JsonRules {
  /// Table sources: every key must be a field, ints are JSON integers, texts are JSON strings.
  Strict,
  /// Stage records: unknown keys are ignored, an int field takes JsonInt32's number or digit string, a
  /// text field takes JsonText's string or number (as its decimal text) or null (left unset); the
  /// reading of JSON_GAME, so both records of one stage text hold the same numbers.
  Lenient,
};

/// A row or top-level record read from a JSON object.
template <class R>
Result<R> RowFromJson(const nlohmann::json& object, JsonRules rules);

/// A row as a JSON object (ints always, texts when they have a value).
template <class R>
nlohmann::json RowToJson(const R& row);

}  // namespace Tarvello::LocalData
