/*
 * Turns records into protocol-buffers bytes and back. Writing fills a wire message through ToWire
 * and serializes it; reading parses the bytes, checks the message for mistyped fields and only
 * then copies it into a record through FromWire. One list, TARVELLO_TYPE_KEYS, ties each type to
 * its number and message, and it generates the type mapping, the key lookup, the switch cases and
 * the template instantiations. Reads merge into the record they are given, and a failed read
 * leaves the caller's record unchanged. The only shared state is the constant key map.
 */
#include "data/LocalData_Serializer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/unknown_field_set.h>

#include <climits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/proto/LocalData.pb.h"

namespace Tarvello::LocalData {
namespace {

namespace pb = google::protobuf;

// Picks out TableEntry, which has neither the dictionary of a table nor the Fields() of a row and
// so needs its own branch in ToWire and FromWire.
template <class T>
struct IsEntry : std::false_type {};
template <class Row>
struct IsEntry<TableEntry<Row>> : std::true_type {};

// Every record type with its key and its wire message.
#define TARVELLO_TYPE_KEYS(X)                                     \
  X(0, DATA_VERSION_INFO, DATA_VERSION_INFO)                      \
  X(1, SPEC_OPTION, SPEC_OPTION)                                  \
  X(2, SPEC_OPTION_ITEM, SPEC_OPTION_ITEM)                        \
  X(3, SPEC_GAME_MAP_M, SPEC_GAME_MAP_M)                          \
  X(4, SPEC_GAME_MAP_M_ITEM, SPEC_GAME_MAP_M_ITEM)                \
  X(5, SPEC_GAME_ZONE, SPEC_GAME_ZONE)                            \
  X(6, SPEC_GAME_ZONE_ITEM, SPEC_GAME_ZONE_ITEM)                  \
  X(7, SPEC_HONEY_PRICE, SPEC_HONEY_PRICE)                        \
  X(8, SPEC_HONEY_PRICE_ITEM, SPEC_HONEY_PRICE_ITEM)              \
  X(9, SPEC_ITEM, SPEC_ITEM)                                      \
  X(10, SPEC_ITEM_ITEM, SPEC_ITEM_ITEM)                           \
  X(11, SPEC_DAILY_REWARD, SPEC_DAILY_REWARD)                     \
  X(12, SPEC_DAILY_REWARD_ITEM, SPEC_DAILY_REWARD_ITEM)           \
  X(13, SPEC_PET, SPEC_PET)                                       \
  X(14, SPEC_PET_ITEM, SPEC_PET_ITEM)                             \
  X(15, SPEC_PET_LEVEL, SPEC_PET_LEVEL)                           \
  X(16, SPEC_PET_LEVEL_ITEM, SPEC_PET_LEVEL_ITEM)                 \
  X(17, SPEC_PACKAGE_PRICE, SPEC_PACKAGE_PRICE)                   \
  X(18, SPEC_PACKAGE_ITEM_M, SPEC_PACKAGE_ITEM_M)                 \
  X(19, SPEC_ITEM_PRICE_M, SPEC_ITEM_PRICE_M)                     \
  X(20, SPEC_ITEM_PRICE_M_ITEM, SPEC_ITEM_PRICE_M_ITEM)           \
  X(21, USER_INFO, USER_INFO)                                     \
  X(22, TableEntry<SPEC_OPTION_ITEM>, SPEC_OPTION_Entry)          \
  X(23, TableEntry<SPEC_GAME_MAP_M_ITEM>, SPEC_GAME_MAP_M_Entry)  \
  X(24, TableEntry<SPEC_GAME_ZONE_ITEM>, SPEC_GAME_ZONE_Entry)    \
  X(25, TableEntry<SPEC_HONEY_PRICE_ITEM>, SPEC_HONEY_PRICE_Entry) \
  X(26, TableEntry<SPEC_ITEM_ITEM>, SPEC_ITEM_Entry)              \
  X(27, TableEntry<SPEC_DAILY_REWARD_ITEM>, SPEC_DAILY_REWARD_Entry) \
  X(28, TableEntry<SPEC_PET_ITEM>, SPEC_PET_Entry)                \
  X(29, TableEntry<SPEC_PET_LEVEL_ITEM>, SPEC_PET_LEVEL_Entry)    \
  X(30, TableEntry<SPEC_PACKAGE_PRICE_ITEM>, SPEC_PACKAGE_PRICE_Entry) \
  X(31, TableEntry<SPEC_PACKAGE_ITEM_M_ITEM>, SPEC_PACKAGE_ITEM_M_Entry) \
  X(32, TableEntry<SPEC_ITEM_PRICE_M_ITEM>, SPEC_ITEM_PRICE_M_Entry) \
  X(33, SPEC_PACKAGE_PRICE_ITEM, SPEC_PACKAGE_PRICE_ITEM)         \
  X(34, SPEC_PACKAGE_ITEM_M_ITEM, SPEC_PACKAGE_ITEM_M_ITEM)

// Declared without a body, so using a type that is missing from the key list fails at compile
// time.
template <class T>
struct WireOf;
#define TARVELLO_WIRE_OF(key, Type, Msg) \
  template <>                            \
  struct WireOf<Type> {                  \
    using type = Wire::Msg;              \
    static constexpr int kKey = key;     \
  };
// Look a key up rather than working it out: SPEC_ITEM_PRICE_M is 19 with its row at 20, but
// SPEC_PACKAGE_PRICE is 17 with its row at 33. Using a number twice does not compile, because the
// switches below would get two equal case labels.
TARVELLO_TYPE_KEYS(TARVELLO_WIRE_OF)
#undef TARVELLO_WIRE_OF

// The name used in error messages.
template <class T>
const char* NameOf() {
  // This is the name of the wire message, so TableEntry<SPEC_ITEM_ITEM> is reported as
  // SPEC_ITEM_Entry. The pointer stays valid because the descriptor that owns the name lives as
  // long as the program.
  return WireOf<T>::type::descriptor()->name().c_str();
}

// ---- record <-> wire message ----

// Writes a row or top-level record: ints only when not 0, texts only when they have a value.
template <class R>
void RowToWire(const R& r, pb::Message& m) {
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* refl = m.GetReflection();
  for (const auto& f : R::Fields()) {
    // The result is used unchecked, so each number in Fields() must exist in the message, as an
    // int32 field for an int member and a string field for a Text.
    const pb::FieldDescriptor* fd = d->FindFieldByNumber(f.number);
    if (f.intField) {
      if (int32_t v = r.*f.intField; v != 0) refl->SetInt32(&m, fd, v);
    } else if (const Text& t = r.*f.textField) {
      // Reached for an empty text as well, since the test above asks whether there is a value and
      // not whether it has any characters.
      refl->SetString(&m, fd, *t);
    }
  }
}

// Reads the fields present in the message into the record (the others keep their values).
template <class R>
void WireToRow(const pb::Message& m, R& r) {
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* refl = m.GetReflection();
  for (const auto& f : R::Fields()) {
    const pb::FieldDescriptor* fd = d->FindFieldByNumber(f.number);
    // This skip makes a read a merge. As a 0 is not written, bytes made from a USER_INFO with
    // ticket 0 leave a ticket of 5 in the target at 5.
    if (!refl->HasField(m, fd)) continue;
    if (f.intField)
      r.*f.intField = refl->GetInt32(m, fd);
    else
      r.*f.textField = refl->GetString(m, fd);
  }
}

template <class Row, class EntryMsg>
void EntryToWire(const TableEntry<Row>& e, EntryMsg& m) {
  m.set_key(e.key);  // the key is written even when it is 0
  // mutable_value() creates the nested message even if the row then writes no field into it, so a
  // row of defaults stays distinct from no row.
  if (e.value) RowToWire(*e.value, *m.mutable_value());
}

template <class Row, class EntryMsg>
void WireToEntry(const EntryMsg& m, TableEntry<Row>& e) {
  if (m.has_key()) e.key = m.key();
  if (m.has_value()) {
    // A row is created only where there is none; an existing one is kept, so the incoming fields
    // merge over it.
    if (!e.value) e.value.emplace();
    WireToRow(m.value(), *e.value);
  }
}

template <class T>
void ToWire(const T& value, typename WireOf<T>::type& m) {
  // The type decides the branch at compile time, and only the chosen one is instantiated. The last
  // branch needs T::Fields(), which tables and entries do not have.
  if constexpr (TableRecord<T>) {
    const auto& dic = value.*T::DicMember();
    if (!dic) return;  // a table without a dictionary is an empty message
    using EntryMsg = typename WireOf<TableEntry<typename T::Row>>::type;
    // Reflection reaches the entries by number, so one piece of code serves every table message
    // whatever its accessor is called. The casts to EntryMsg hold only while the key list pairs
    // each TableEntry with the message type its table really uses for field 1.
    const pb::FieldDescriptor* fd = m.GetDescriptor()->FindFieldByNumber(1);  // the entries
    for (const auto& e : *dic) EntryToWire(e, static_cast<EntryMsg&>(*m.GetReflection()->AddMessage(&m, fd)));
  } else if constexpr (IsEntry<T>::value) {
    EntryToWire(value, m);
  } else {
    RowToWire(value, m);
  }
}

template <class T>
Result<void> FromWire(const typename WireOf<T>::type& m, T& value) {
  if constexpr (TableRecord<T>) {
    using Row = typename T::Row;
    using EntryMsg = typename WireOf<TableEntry<Row>>::type;
    const pb::FieldDescriptor* fd = m.GetDescriptor()->FindFieldByNumber(1);  // the entries
    const pb::Reflection* refl = m.GetReflection();
    const int count = refl->FieldSize(m, fd);
    // No entries leaves the value untouched, so a new table stays without a dictionary instead of
    // getting an empty one.
    if (count == 0) return {};
    // Entries are added to a copy, so a duplicate found halfway does not leave the caller with
    // part of the table.
    T out = value;
    auto& dic = out.*T::DicMember();
    if (!dic) dic.emplace();
    for (int i = 0; i < count; ++i) {
      TableEntry<Row> e;
      WireToEntry(static_cast<const EntryMsg&>(refl->GetRepeatedMessage(m, fd, i)), e);
      // Keys already in the target count too. If it holds 3 and the bytes bring 4 and then 3, the
      // copy takes 4, refuses 3 and is dropped, and the target still holds just 3. Reading the
      // same non-empty table twice into one value therefore fails.
      if (!dic->Add(e.key, std::move(e.value)))
        return MakeError(LocalDataErrc::DuplicateKey,
                         std::string("duplicate key ") + std::to_string(e.key) + " in " + NameOf<T>());
    }
    value = std::move(out);
  } else if constexpr (IsEntry<T>::value) {
    WireToEntry(m, value);
  } else {
    WireToRow(m, value);
  }
  return {};
}

// The wire type an unknown field came with.
int WireTypeOf(const pb::UnknownField& f) {
  // These are the wire type numbers of the protocol-buffers encoding. 4 has no case because it
  // marks the end of a group and is not a field of its own.
  switch (f.type()) {
    case pb::UnknownField::TYPE_VARINT: return 0;
    case pb::UnknownField::TYPE_FIXED64: return 1;
    case pb::UnknownField::TYPE_LENGTH_DELIMITED: return 2;
    case pb::UnknownField::TYPE_GROUP: return 3;
    case pb::UnknownField::TYPE_FIXED32: return 5;
  }
  return -1;
}

// The parser sets aside, among the unknown fields, a known field number that came with another wire
// type than its own. Only numbers a record does not know may be skipped: a known one sent with the
// wrong wire type is malformed data. Empty when the message and every message in it are clean.
std::string MistypedField(const pb::Message& m) {
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* refl = m.GetReflection();
  const pb::UnknownFieldSet& unknown = refl->GetUnknownFields(m);
  for (int i = 0; i < unknown.field_count(); ++i) {
    const pb::UnknownField& f = unknown.field(i);
    // A number the descriptor does not know is passed over, so data with newer fields can still be
    // read. A known one is an error: field 2 of SPEC_OPTION_ITEM is a text, and sent as a varint
    // it gives a message ending in "(field 2) came with wire type 0".
    if (const pb::FieldDescriptor* fd = d->FindFieldByNumber(f.number()))
      return d->name() + "." + fd->name() + " (field " + std::to_string(f.number()) + ") came with wire type " +
             std::to_string(WireTypeOf(f));
  }
  std::vector<const pb::FieldDescriptor*> fields;
  // Lists only the fields that are present, so the walk follows the received data and does not go
  // into absent nested messages.
  refl->ListFields(m, &fields);
  for (const pb::FieldDescriptor* fd : fields) {
    // Only nested messages can carry unknown fields of their own. For a table the walk goes from
    // the table to each entry and on to its row, stopping at the first problem.
    if (fd->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (fd->is_repeated()) {
      for (int i = 0, n = refl->FieldSize(m, fd); i < n; ++i)
        if (std::string why = MistypedField(refl->GetRepeatedMessage(m, fd, i)); !why.empty()) return why;
    } else if (std::string why = MistypedField(refl->GetMessage(m, fd)); !why.empty()) {
      return why;
    }
  }
  return {};
}

template <class T>
Result<void> ReadInto(T& value, std::string_view bytes) {
  // The stream takes its length as an int, so a larger size has to be refused before the cast
  // below could change it.
  if (bytes.size() > static_cast<size_t>(INT_MAX))
    return MakeError(LocalDataErrc::Malformed, std::string(NameOf<T>()) + ": record too large");
  typename WireOf<T>::type m;
  pb::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  // Has to be set before parsing starts. It caps how deeply the input may nest, and so also how
  // deep the recursion in MistypedField can go.
  in.SetRecursionLimit(LocalData_Serializer::kRecursionLimit);
  // The whole input must be one message: a stray end tag (0 or an unmatched end of group) that stops
  // the parser early is malformed data too.
  if (!m.MergeFromCodedStream(&in) || !in.ConsumedEntireMessage() ||
      in.CurrentPosition() != static_cast<int>(bytes.size()))
    return MakeError(LocalDataErrc::Malformed, std::string(NameOf<T>()) + ": malformed protocol-buffers data");
  // Runs before anything is copied out, because the parser itself accepts such a field and the
  // record would just seem to lack it.
  if (std::string why = MistypedField(m); !why.empty())
    return MakeError(LocalDataErrc::Malformed, std::string(NameOf<T>()) + ": malformed protocol-buffers data: " + why);
  // Of the copies made here only a table's can fail, on a duplicate key, and that path works on
  // its own copy.
  return FromWire(m, value);
}

template <class T>
Result<std::string> Write(const T& value) {
  typename WireOf<T>::type m;
  ToWire(value, m);
  std::string out;
  // Fails when the encoded message would exceed the INT_MAX bytes the library can handle. An empty
  // result is still a success: it is what a table without entries gives.
  if (!m.SerializeToString(&out))
    return MakeError(LocalDataErrc::Malformed, std::string(NameOf<T>()) + ": record too large to write");
  return out;
}

const std::unordered_map<std::type_index, int>& KeysByType() {
  // Built once on the first call and only read afterwards; the language makes the initialization
  // of a local static safe across threads.
  static const std::unordered_map<std::type_index, int> keys = [] {
    std::unordered_map<std::type_index, int> k;
#define TARVELLO_KEY(key, Type, Msg) k.emplace(std::type_index(typeid(Type)), key);
    TARVELLO_TYPE_KEYS(TARVELLO_KEY)
#undef TARVELLO_KEY
    return k;
  }();
  return keys;
}

}  // namespace

int LocalData_Serializer::GetKeyImpl(std::type_index type) const {
  // The match is on the exact type. A type outside the list gives -1, which both switches below
  // send to their default branch.
  auto it = KeysByType().find(type);
  return it == KeysByType().end() ? -1 : it->second;
}

Result<std::string> LocalData_Serializer::Serialize(int key, const std::any& value) const {
  // Each case uses the pointer form of any_cast, which answers null instead of throwing when the
  // type differs. An empty any also fails that test, so it ends as UnexpectedType too.
  switch (key) {
#define TARVELLO_SERIALIZE(k, Type, Msg)                                                      \
  case k:                                                                                     \
    if (const Type* v = std::any_cast<Type>(&value)) return Write(*v);                       \
    return MakeError(LocalDataErrc::UnexpectedType,                                           \
                     std::string("unexpected type for ") + NameOf<Type>() + " (key " #k ")");
    TARVELLO_TYPE_KEYS(TARVELLO_SERIALIZE)
#undef TARVELLO_SERIALIZE
    default:
      // An unknown key is not an error here: the result is ok and holds an empty string.
      return std::string();
  }
}

Result<std::any> LocalData_Serializer::Deserialize(int key, std::any value, std::string_view bytes) const {
  // A value passed in is the starting record that the bytes are merged over; an empty any means
  // starting from defaults. A value of another type is refused before the bytes are looked at.
  switch (key) {
#define TARVELLO_DESERIALIZE(k, Type, Msg)                                                    \
  case k: {                                                                                   \
    Type record;                                                                              \
    if (value.has_value()) {                                                                  \
      const Type* v = std::any_cast<Type>(&value);                                            \
      if (!v)                                                                                 \
        return MakeError(LocalDataErrc::UnexpectedType,                                       \
                         std::string("unexpected type for ") + NameOf<Type>() + " (key " #k ")"); \
      record = *v;                                                                            \
    }                                                                                         \
    if (auto r = ReadInto(record, bytes); !r) return r.error();                               \
    return std::any(std::move(record));                                                       \
  }
    TARVELLO_TYPE_KEYS(TARVELLO_DESERIALIZE)
#undef TARVELLO_DESERIALIZE
    default:
      // As in Serialize, an unknown key is a success, here with an empty any, so check has_value()
      // before casting the result.
      return std::any();
  }
}

template <class T>
Result<std::string> LocalData_Serializer::Serialize(const T& value) const {
  return Write(value);
}

template <class T>
Result<T> LocalData_Serializer::Deserialize(std::string_view bytes) const {
  // Starts from defaults, so the merge in ReadInto amounts to a plain read, and empty bytes give a
  // default record without an error.
  T record;
  if (auto r = ReadInto(record, bytes); !r) return r.error();
  return record;
}

template <class T>
Result<void> LocalData_Serializer::DeserializeInto(T& value, std::string_view bytes) const {
  // The merge goes into a copy that replaces the value only on success, so a failed read leaves
  // the caller's record as it was.
  T copy = value;
  if (auto r = ReadInto(copy, bytes); !r) return r;
  value = std::move(copy);
  return {};
}

#define TARVELLO_INSTANTIATE(k, Type, Msg)                                                   \
  template Result<std::string> LocalData_Serializer::Serialize<Type>(const Type&) const;     \
  template Result<Type> LocalData_Serializer::Deserialize<Type>(std::string_view) const;     \
  template Result<void> LocalData_Serializer::DeserializeInto<Type>(Type&, std::string_view) const;
// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A new record type needs a line in the key list to get them.
TARVELLO_TYPE_KEYS(TARVELLO_INSTANTIATE)
#undef TARVELLO_INSTANTIATE

}  // namespace Tarvello::LocalData
