/*
 * Checks a JSON table source, rebuilds it as a typed table, serializes that and seals the bytes
 * into file text. Pack() tests the shape of the document, then the table name, then the rows, and
 * stops at the first failure. One table list macro drives both the file name lookup and the choice
 * of BuildBytes instance, so the two accept the same names.
 */
#include "data/TablePacker.h"

#include <nlohmann/json.hpp>

#include "data/DefineKey.h"
#include "data/LocalDataJson.h"
#include "data/LocalData_Serializer.h"
#include "data/TableEnvelope.h"

namespace Tarvello::LocalData {
namespace {

template <class Table>
Result<std::string> BuildBytes(const nlohmann::json& rows) {
  using Row = typename Table::Row;
  Table table;
  auto& dic = table.*Table::DicMember();
  size_t index = 0;
  for (const auto& source : rows) {
    auto row = RowFromJson<Row>(source, JsonRules::Strict);
    if (!row)
      return MakeError(row.error().code, "row " + std::to_string(index) + ": " + row.error().message);
    // Created with the first row, so for an empty rows array the member keeps its default state.
    if (!dic) dic.emplace();
    // Read before the row is moved into Add; the first field of Row must be an int field.
    int32_t key = row.value().*(Row::Fields()[0].intField);
    if (!dic->Add(key, std::move(row.value())))
      return MakeError(LocalDataErrc::DuplicateKey, "row " + std::to_string(index) + ": key " + std::to_string(key) +
                                                        " is listed twice");
    ++index;
  }
  return LocalData_Serializer().Serialize(table);
}

}  // namespace

std::optional<std::string_view> TablePacker::FileNameOf(std::string_view table) {
// #T makes the record name a string: an entry SPEC_ITEM compares with "SPEC_ITEM" and returns
// DefineKey::FileName_SPEC_ITEM.
#define TARVELLO_NAME(T) \
  if (table == #T) return DefineKey::FileName_##T;
  TARVELLO_LOCALDATA_TABLES(TARVELLO_NAME)
#undef TARVELLO_NAME
  return std::nullopt;
}

Result<TablePacker::Packed> TablePacker::Pack(std::string_view sourceJson, std::string_view password) {
  // The last argument turns parse exceptions off; bad text comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(sourceJson, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return MakeError(LocalDataErrc::Malformed, "source is not a JSON object");
  // "comment" is accepted but not read; a misspelled key is reported by its name.
  for (auto& [key, value] : doc.items())
    if (key != "table" && key != "rows" && key != "comment")
      return MakeError(LocalDataErrc::Malformed, "unknown source key \"" + key + "\"");
  if (!doc.contains("table") || !doc["table"].is_string())
    return MakeError(LocalDataErrc::Malformed, "source has no \"table\" name");
  if (!doc.contains("rows") || !doc["rows"].is_array())
    return MakeError(LocalDataErrc::Malformed, "source has no \"rows\" array");
  std::string table = doc["table"].get<std::string>();
  auto fileName = FileNameOf(table);
  if (!fileName) return MakeError(LocalDataErrc::Malformed, "unknown table \"" + table + "\"");

  // FileNameOf has matched the name against the same list, so one branch fills this before it is
  // dereferenced.
  std::optional<Result<std::string>> bytes;
#define TARVELLO_BUILD(T) \
  if (table == #T) bytes.emplace(BuildBytes<T>(doc["rows"]));
  TARVELLO_LOCALDATA_TABLES(TARVELLO_BUILD)
#undef TARVELLO_BUILD
  if (!*bytes) return MakeError(bytes->error().code, table + ": " + bytes->error().message);
  auto text = TableEnvelope::Seal(bytes->value(), password);
  if (!text) return text.error();
  return Packed{table, std::string(*fileName), std::move(bytes->value()), std::move(*text)};
}

}  // namespace Tarvello::LocalData
