#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/LocalDataResult.h"

namespace Tarvello::LocalData {

/// Turns the readable source of a data table into its packaged file. A source is a JSON object:
///   { "table": "SPEC_ITEM", "comment": "...", "rows": [ { "iid": 7, "unlock_level": "12", ... }, ... ] }
/// Each row is keyed by its first (integer) field; rows keep the order of the source. Row keys must be
/// field names, ints JSON integers and texts JSON strings; a repeated key is an error.
class TablePacker {
 public:
  struct Packed {
    std::string table;     ///< the table's record name
    std::string fileName;  ///< its file name (`DefineKey`)
    std::string bytes;     ///< the record bytes
    std::string text;      ///< the file text (envelope)
  };
  static Result<Packed> Pack(std::string_view sourceJson, std::string_view password);
  /// The `DefineKey` file name of a table record, or nothing for an unknown name.
  static std::optional<std::string_view> FileNameOf(std::string_view table);
};

}  // namespace Tarvello::LocalData
