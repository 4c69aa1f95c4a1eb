#pragma once
#include <any>
#include <string>
#include <string_view>
#include <typeindex>

#include "data/LocalDataRecords.h"
#include "data/LocalDataResult.h"

namespace Tarvello::LocalData {

/// The serializer model of the data-table records. It knows every record type under a fixed type key
/// (0 `DATA_VERSION_INFO` ... 34 `SPEC_PACKAGE_ITEM_M_ITEM`; the keys 22 to 32 are the entries of the
/// eleven tables) and writes and reads each with the protocol-buffers wire format:
/// - writing: fields in ascending number; an int only when it is not 0; a text only when it has a value
///   (an empty text as a field of length 0); a table as one field-1 entry per dictionary entry, in table
///   order, each with its key always written and its row only when it has one;
/// - reading: fields in any order, the last of a repeated field wins, field numbers the record does
///   not know are skipped by their wire type, a second row in one entry is merged into the first, a
///   key seen twice in a table fails the read.
/// Malformed bytes (a truncated field, a length or varint past the end, a known field number with
/// another wire type than its own, nesting deeper than 32) give an error, never a partial record.
class LocalData_Serializer {
 public:
  /// The key of a record type, or -1 for a type the model does not know.
  int GetKeyImpl(std::type_index type) const;
  template <class T>
  int GetKeyImpl() const { return GetKeyImpl(std::type_index(typeid(T))); }

  /// Writes `value` with the writer of the key's type. The value must hold exactly that type (a
  /// different type is the unexpected-type error); a key outside the table writes nothing.
  Result<std::string> Serialize(int key, const std::any& value) const;
  /// Reads `bytes` into `value` (a record of the key's type, or empty for a new record) and returns the
  /// record; a key outside the table returns an empty value.
  Result<std::any> Deserialize(int key, std::any value, std::string_view bytes) const;

  /// Typed forms of the two operations above.
  template <class T>
  Result<std::string> Serialize(const T& value) const;
  template <class T>
  Result<T> Deserialize(std::string_view bytes) const;
  /// Reads `bytes` into an existing record: fields on the wire replace the record's, table entries are
  /// added to its dictionary (a key already there fails the read). On failure `value` is unchanged.
  template <class T>
  Result<void> DeserializeInto(T& value, std::string_view bytes) const;

  /// Nesting limit of the reader.
  static constexpr int kRecursionLimit = 32;
};

}  // namespace Tarvello::LocalData
