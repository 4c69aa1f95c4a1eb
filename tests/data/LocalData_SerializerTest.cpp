#include "data/LocalData_Serializer.h"

#include <gtest/gtest.h>

#include <any>

#include "LocalDataTestSupport.h"
#include "data/proto/LocalData.pb.h"

using namespace Tarvello::LocalData;
using localdata_test::Hex;
using localdata_test::Unhex;

namespace {

const LocalData_Serializer kModel;

// Sets every field to a distinct value: ints alternate signs (one stays 0), texts cycle through
// a value, an empty text and no value.
template <class R>
R Filled(int seed) {
  R r;
  int i = 0;
  for (const auto& f : R::Fields()) {
    if (f.intField) {
      r.*f.intField = (i == 2) ? 0 : (i % 2 ? -1 : 1) * (seed * 100 + i + 1);
    } else if (i % 3 == 0) {
      r.*f.textField = std::string(f.name) + "-" + std::to_string(seed) + " \xC3\xA9";
    } else if (i % 3 == 1) {
      r.*f.textField = std::string();
    }
    ++i;
  }
  return r;
}

template <class T>
T FilledTable() {
  using Row = typename T::Row;
  T t;
  auto& dic = t.*T::DicMember();
  dic.emplace();
  dic->Add(7, Filled<Row>(1));
  dic->Add(0, Row{});          // key 0 with an empty row
  dic->Add(-3, std::nullopt);  // an entry without a row
  dic->Add(2, Filled<Row>(2));
  return t;
}

template <class R>
void ExpectRoundTrip(const R& value) {
  auto bytes = kModel.Serialize(value);
  ASSERT_TRUE(bytes) << bytes.error().message;
  auto back = kModel.Deserialize<R>(*bytes);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_TRUE(*back == value) << typeid(R).name();
}

// The field list of a record against its wire message: same numbers, names and types.
template <class R>
void ExpectFieldsMatch(const google::protobuf::Descriptor* d) {
  SCOPED_TRACE(d->name());
  ASSERT_EQ(static_cast<int>(R::Fields().size()), d->field_count());
  for (const auto& f : R::Fields()) {
    const auto* fd = d->FindFieldByNumber(f.number);
    ASSERT_NE(fd, nullptr) << f.name;
    EXPECT_EQ(fd->name(), f.name);
    EXPECT_EQ(fd->label(), google::protobuf::FieldDescriptor::LABEL_OPTIONAL);
    EXPECT_EQ(fd->type(), f.intField ? google::protobuf::FieldDescriptor::TYPE_INT32
                                     : google::protobuf::FieldDescriptor::TYPE_BYTES)
        << f.name;
  }
}

}  // namespace

TEST(LocalData_Serializer, FieldListsMatchTheWireMessages) {
#define CHECK_ROW(T) ExpectFieldsMatch<T>(Wire::T::descriptor());
  TARVELLO_LOCALDATA_ROWS(CHECK_ROW)
#undef CHECK_ROW
  // Declaration order is kept even where the numbers are not ascending.
  auto zone = SPEC_GAME_ZONE_ITEM::Fields();
  EXPECT_STREQ(zone[5].name, "key_t_price");
  EXPECT_EQ(zone[5].number, 7);
}

TEST(LocalData_Serializer, RoundTripsEveryRecordType) {
#define ROUND_TRIP_ROW(T)                                                       \
  ExpectRoundTrip(Filled<T>(3));                                                \
  ExpectRoundTrip(T{});                                                         \
  if constexpr (!std::is_same_v<T, DATA_VERSION_INFO> && !std::is_same_v<T, USER_INFO>) \
    ExpectRoundTrip(TableEntry<T>{-9, Filled<T>(4)});
  TARVELLO_LOCALDATA_ROWS(ROUND_TRIP_ROW)
#undef ROUND_TRIP_ROW
#define ROUND_TRIP_TABLE(T)          \
  ExpectRoundTrip(FilledTable<T>()); \
  ExpectRoundTrip(T{});
  TARVELLO_LOCALDATA_TABLES(ROUND_TRIP_TABLE)
#undef ROUND_TRIP_TABLE

  // An empty text and no value stay apart; the table order survives.
  SPEC_OPTION table;
  table.SPEC_OPTION_Dic.emplace();
  table.SPEC_OPTION_Dic->Add(30, SPEC_OPTION_ITEM{30, "", std::nullopt});
  table.SPEC_OPTION_Dic->Add(10, SPEC_OPTION_ITEM{10, "k", "v"});
  auto back = kModel.Deserialize<SPEC_OPTION>(*kModel.Serialize(table));
  ASSERT_TRUE(back);
  const SPEC_OPTION_ITEM* row = back->Find(30);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->key, std::optional<std::string>(""));
  EXPECT_FALSE(row->value.has_value());
  EXPECT_EQ(back->SPEC_OPTION_Dic->entries().front().key, 30);
}

TEST(LocalData_Serializer, WritesTheGoldenBytes) {
  struct Case {
    const char* what;
    Result<std::string> bytes;
    const char* hex;
  };
  SPEC_ITEM emptyRowUnderKey0;
  emptyRowUnderKey0.SPEC_ITEM_Dic.emplace();
  emptyRowUnderKey0.SPEC_ITEM_Dic->Add(0, SPEC_ITEM_ITEM{});
  SPEC_ITEM rowless;
  rowless.SPEC_ITEM_Dic.emplace();
  rowless.SPEC_ITEM_Dic->Add(5);
  SPEC_ITEM emptyDictionary;
  emptyDictionary.SPEC_ITEM_Dic.emplace();
  SPEC_OPTION ordered;
  ordered.SPEC_OPTION_Dic.emplace();
  for (int key : {3, 1, 2}) ordered.SPEC_OPTION_Dic->Add(key, SPEC_OPTION_ITEM{key, std::nullopt, std::nullopt});
  DATA_VERSION_INFO version;
  version.spec_option = 300;
  version.spec_item_price_m = 1;
  SPEC_GAME_ZONE_ITEM zone{1, "a", "b", "c", "d", "t", "w"};

  Case cases[] = {
      {"zone row: numbers ascending, key_waiting_time (6) before key_t_price (7)", kModel.Serialize(zone),
       "0801 12 01 61 1a 01 62 22 01 63 2a 01 64 32 01 77 3a 01 74"},
      {"entry with key 0 and an empty row", kModel.Serialize(emptyRowUnderKey0), "0a 04 08 00 12 00"},
      {"entry without a row", kModel.Serialize(rowless), "0a 02 08 05"},
      {"table without a dictionary", kModel.Serialize(SPEC_ITEM{}), ""},
      {"table with an empty dictionary", kModel.Serialize(emptyDictionary), ""},
      {"entries in table order", kModel.Serialize(ordered),
       "0a 06 08 03 12 02 08 03 0a 06 08 01 12 02 08 01 0a 06 08 02 12 02 08 02"},
      {"negative int takes ten bytes", kModel.Serialize(SPEC_OPTION_ITEM{-1, std::nullopt, std::nullopt}),
       "08 ff ff ff ff ff ff ff ff ff 01"},
      {"empty text is written, no value is not", kModel.Serialize(SPEC_OPTION_ITEM{0, "", std::nullopt}), "12 00"},
      {"ints of 0 are left out", kModel.Serialize(version), "08 ac 02 58 01"},
      {"UTF-8 text", kModel.Serialize(SPEC_OPTION_ITEM{2, std::nullopt, "\xC3\xA9"}), "08 02 1a 02 c3 a9"},
  };
  for (auto& c : cases) {
    ASSERT_TRUE(c.bytes) << c.what;
    EXPECT_EQ(Hex(*c.bytes), Hex(Unhex(c.hex))) << c.what;
  }
}

TEST(LocalData_Serializer, ReadsByTheReadingRules) {
  struct Case {
    const char* what;
    const char* hex;
    SPEC_OPTION_ITEM row;
  };
  Case rows[] = {
      {"fields in any order", "1a 01 76 08 07", {7, std::nullopt, "v"}},
      {"the last value wins", "08 01 12 01 61 08 02 12 01 62", {2, "b", std::nullopt}},
      {"unknown fields of every wire type are skipped",
       "48 05 51 0102030405060708 5a 02 ffff 65 01020304 6b 08 01 6c 08 03", {3, std::nullopt, std::nullopt}},
      {"negative int", "08 fe ff ff ff ff ff ff ff ff 01", {-2, std::nullopt, std::nullopt}},
      {"empty text", "12 00", {0, "", std::nullopt}},
  };
  for (auto& c : rows) {
    auto r = kModel.Deserialize<SPEC_OPTION_ITEM>(Unhex(c.hex));
    ASSERT_TRUE(r) << c.what << ": " << r.error().message;
    EXPECT_TRUE(*r == c.row) << c.what;
  }

  // Tables.
  auto table = [](const char* hex) { return kModel.Deserialize<SPEC_OPTION>(Unhex(hex)); };
  auto reversed = table("0a 06 12 02 08 09 08 05");
  ASSERT_TRUE(reversed);
  ASSERT_NE(reversed->Find(5), nullptr);
  EXPECT_EQ(reversed->Find(5)->oid, 9) << "an entry's row before its key";

  auto merged = table("0a 0b 08 01 12 02 08 07 12 03 1a 01 78");
  ASSERT_TRUE(merged);
  ASSERT_NE(merged->Find(1), nullptr);
  EXPECT_TRUE((*merged->Find(1) == SPEC_OPTION_ITEM{7, std::nullopt, "x"})) << "a second row merges into the first";

  auto keyless = table("0a 02 12 00 10 05");
  ASSERT_TRUE(keyless);
  EXPECT_TRUE(keyless->SPEC_OPTION_Dic->ContainsKey(0)) << "an entry without a key has key 0";
  EXPECT_EQ(keyless->SPEC_OPTION_Dic->size(), 1u) << "other table fields are skipped";

  auto rowless = table("0a 02 08 04");
  ASSERT_TRUE(rowless);
  EXPECT_TRUE(rowless->SPEC_OPTION_Dic->ContainsKey(4));
  EXPECT_EQ(rowless->Find(4), nullptr) << "a key without a row";

  auto empty = table("");
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->SPEC_OPTION_Dic.has_value()) << "no entries: no dictionary";
}

TEST(LocalData_Serializer, RefusesMalformedBytesAsAWhole) {
  std::string deepGroups(40, '\x7b');  // forty nested unknown groups (field 15)
  deepGroups += std::string(40, '\x7c');
  struct Case {
    const char* what;
    std::string bytes;
    LocalDataErrc code;
  };
  Case cases[] = {
      {"truncated varint", Unhex("08 ff"), LocalDataErrc::Malformed},
      {"varint of eleven bytes", Unhex("08 ff ff ff ff ff ff ff ff ff ff 01"), LocalDataErrc::Malformed},
      {"length past the end", Unhex("0a 05 08 01"), LocalDataErrc::Malformed},
      {"row length past the entry", Unhex("0a 04 08 01 12 05"), LocalDataErrc::Malformed},
      {"huge length", Unhex("0a ff ff ff ff 0f"), LocalDataErrc::Malformed},
      {"field number 0", Unhex("00 01"), LocalDataErrc::Malformed},
      {"unmatched end of group", Unhex("0c"), LocalDataErrc::Malformed},
      {"nesting too deep", deepGroups, LocalDataErrc::Malformed},
      {"repeated key", Unhex("0a 02 08 01 0a 04 08 02 12 00 0a 02 08 01"), LocalDataErrc::DuplicateKey},
  };
  for (auto& c : cases) {
    SPEC_OPTION before;
    before.SPEC_OPTION_Dic.emplace();
    before.SPEC_OPTION_Dic->Add(9, SPEC_OPTION_ITEM{9, "k", std::nullopt});
    SPEC_OPTION value = before;
    auto r = kModel.DeserializeInto(value, c.bytes);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().code, c.code) << c.what;
    EXPECT_TRUE(value == before) << c.what << ": a failed read changes nothing";
  }
  // Nesting within the limit is fine.
  std::string shallow(8, '\x7b');
  shallow += std::string(8, '\x7c');
  EXPECT_TRUE(kModel.Deserialize<SPEC_OPTION>(shallow));
}

TEST(LocalData_Serializer, DispatchesByTypeKey) {
  EXPECT_EQ(kModel.GetKeyImpl<DATA_VERSION_INFO>(), 0);
  EXPECT_EQ(kModel.GetKeyImpl<SPEC_ITEM>(), 9);
  EXPECT_EQ(kModel.GetKeyImpl<SPEC_ITEM_PRICE_M_ITEM>(), 20);
  EXPECT_EQ(kModel.GetKeyImpl<USER_INFO>(), 21);
  EXPECT_EQ(kModel.GetKeyImpl<TableEntry<SPEC_OPTION_ITEM>>(), 22);
  EXPECT_EQ(kModel.GetKeyImpl<TableEntry<SPEC_ITEM_PRICE_M_ITEM>>(), 32);
  EXPECT_EQ(kModel.GetKeyImpl<SPEC_PACKAGE_ITEM_M_ITEM>(), 34);
  EXPECT_EQ(kModel.GetKeyImpl<int>(), -1);

  SPEC_OPTION_ITEM row{4, "k", std::nullopt};
  auto bytes = kModel.Serialize(2, std::any(row));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(Hex(*bytes), "08041201" "6b");

  auto wrong = kModel.Serialize(10, std::any(row));  // key 10 is SPEC_ITEM_ITEM
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().code, LocalDataErrc::UnexpectedType);
  auto outside = kModel.Serialize(99, std::any(row));
  ASSERT_TRUE(outside);
  EXPECT_TRUE(outside->empty()) << "a key outside the table writes nothing";

  auto fresh = kModel.Deserialize(2, {}, *bytes);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(std::any_cast<SPEC_OPTION_ITEM>(*fresh) == row);
  // Reading into an existing record keeps what the bytes do not carry.
  auto into = kModel.Deserialize(2, std::any(SPEC_OPTION_ITEM{1, "old", "kept"}), Unhex("12 03 6e 65 77"));
  ASSERT_TRUE(into);
  EXPECT_TRUE((std::any_cast<SPEC_OPTION_ITEM>(*into) == SPEC_OPTION_ITEM{1, "new", "kept"}));
  EXPECT_FALSE(kModel.Deserialize(2, std::any(5), *bytes));
  auto none = kModel.Deserialize(99, {}, *bytes);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_value()) << "a key outside the table gives no record";
}
