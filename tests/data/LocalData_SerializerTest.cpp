/*
 * Checks that LocalData_Serializer turns records into protobuf wire bytes and back, and that it
 * refuses malformed input. The helper templates walk each record's Fields() list, so the same code
 * fills and checks many types, which the row and table macros feed in. The tests go from field
 * lists through round trips, exact bytes and reading rules to refused input and numeric type keys.
 * Round trips alone would miss a mistake made alike in both directions, so the fixed hex texts pin
 * the format itself. One const serializer is shared, and no test needs another to have run.
 */
#include "data/LocalData_Serializer.h"

#include <gtest/gtest.h>

#include <any>
#include <typeindex>

#include "LocalDataTestSupport.h"
#include "data/proto/LocalData.pb.h"

using namespace Tarvello::LocalData;
using localdata_test::Hex;
using localdata_test::Unhex;

namespace {

// Being const, it can be shared by the tests without one changing it for the next.
const LocalData_Serializer kModel;

// Sets every field to a distinct value: ints alternate signs (one stays 0), texts cycle through
// a value, an empty text and no value.
template <class R>
R Filled(int seed) {
  // The counter runs over int and text fields together, so what a field receives depends on its
  // position in the whole list.
  R r;
  int i = 0;
  for (const auto& f : R::Fields()) {
    if (f.intField) {
      // With seed 3, position 0 gets 301 and position 1 gets -302, while an int at position 2 gets
      // 0, the value that is left out when writing.
      r.*f.intField = (i == 2) ? 0 : (i % 2 ? -1 : 1) * (seed * 100 + i + 1);
    } else if (i % 3 == 0) {
      // The field name within the text makes two swapped fields visible, and the last two bytes
      // are one UTF-8 letter outside ASCII.
      r.*f.textField = std::string(f.name) + "-" + std::to_string(seed) + " \xC3\xA9";
    } else if (i % 3 == 1) {
      // The remaining positions, 2, 5, 8 and so on, match neither branch and keep their text
      // unset.
      r.*f.textField = std::string();
    }
    ++i;
  }
  return r;
}

// The keys 7, 0, -3 and 2 are unsorted and include zero and a negative one, so a round trip covers
// those cases along with entries that have no row.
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

// A failed ASSERT leaves only this helper, so the calling test goes on with the next type; the
// type name in the last check tells which one differed.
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
  // The loop below walks only the record's own list, so without equal counts a field that exists
  // only in the wire message would go unnoticed.
  ASSERT_EQ(static_cast<int>(R::Fields().size()), d->field_count());
  for (const auto& f : R::Fields()) {
    const auto* fd = d->FindFieldByNumber(f.number);
    ASSERT_NE(fd, nullptr) << f.name;
    EXPECT_EQ(fd->name(), f.name);
    EXPECT_EQ(fd->label(), google::protobuf::FieldDescriptor::LABEL_OPTIONAL);
    // Texts travel as bytes fields and not as protobuf string fields, so the descriptor must say
    // TYPE_BYTES for each field without an int member.
    EXPECT_EQ(fd->type(), f.intField ? google::protobuf::FieldDescriptor::TYPE_INT32
                                     : google::protobuf::FieldDescriptor::TYPE_BYTES)
        << f.name;
  }
}

}  // namespace

// The row macro supplies the types, so a row type added to that list is checked here without
// further change.
TEST(LocalData_Serializer, FieldListsMatchTheWireMessages) {
#define CHECK_ROW(T) ExpectFieldsMatch<T>(Wire::T::descriptor());
  TARVELLO_LOCALDATA_ROWS(CHECK_ROW)
#undef CHECK_ROW
  // Declaration order is kept even where the numbers are not ascending.
  auto zone = SPEC_GAME_ZONE_ITEM::Fields();
  // If numbers followed positions, the field at index 5 would have number 6. It has 7, and
  // key_waiting_time, declared after it, has 6.
  EXPECT_STREQ(zone[5].name, "key_t_price");
  EXPECT_EQ(zone[5].number, 7);
}

// Each row type passes filled, empty and, apart from the two top-level records, wrapped in a table
// entry with a negative key. Each table passes filled and without a dictionary.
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
  // Key 30 is added before 10, so sorting by key anywhere on the way would change which entry
  // comes first.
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
  // An entry's key is written even when it is 0, unlike an int field of 0 in a row. In the
  // expected bytes 0a 04 opens an entry of four bytes, 08 00 is the key and 12 00 a row of length
  // zero.
  emptyRowUnderKey0.SPEC_ITEM_Dic->Add(0, SPEC_ITEM_ITEM{});
  SPEC_ITEM rowless;
  rowless.SPEC_ITEM_Dic.emplace();
  // Add with a key alone stores no row, so the entry holds just its key.
  rowless.SPEC_ITEM_Dic->Add(5);
  SPEC_ITEM emptyDictionary;
  // With no entries there is nothing to write, so this gives the same empty bytes as a table
  // without a dictionary.
  emptyDictionary.SPEC_ITEM_Dic.emplace();
  SPEC_OPTION ordered;
  ordered.SPEC_OPTION_Dic.emplace();
  for (int key : {3, 1, 2}) ordered.SPEC_OPTION_Dic->Add(key, SPEC_OPTION_ITEM{key, std::nullopt, std::nullopt});
  DATA_VERSION_INFO version;
  // 300 takes two varint bytes, the low seven bits first: 300 = 2 * 128 + 44, so 44 with the
  // continuation bit is ac, followed by 02.
  version.spec_option = 300;
  version.spec_item_price_m = 1;
  // Values follow declaration order, so "t" is key_t_price (7) and "w" is key_waiting_time (6). In
  // the bytes "w" under tag 32 has to come before "t" under tag 3a.
  SPEC_GAME_ZONE_ITEM zone{1, "a", "b", "c", "d", "t", "w"};

  // A tag is the field number times 8 plus the wire type: 08 is field 1 as a varint, 12 is field 2
  // with a length. A negative int is extended to 64 bits before writing, and at seven bits a byte
  // that takes ten bytes.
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
    // Passing the expected text through Unhex and Hex drops its spaces, so it can be grouped
    // freely and still compare as text.
    EXPECT_EQ(Hex(*c.bytes), Hex(Unhex(c.hex))) << c.what;
  }
}

namespace {

// The record writes exactly `hex`, and `hex` reads back as exactly the record.
template <class R>
void ExpectGolden(const char* what, const R& record, std::string_view hex) {
  SCOPED_TRACE(what);
  auto bytes = kModel.Serialize(record);
  ASSERT_TRUE(bytes) << bytes.error().message;
  EXPECT_EQ(Hex(*bytes), Hex(Unhex(hex)));
  // Reads the expected bytes and not the written ones, so reading is checked even when writing
  // went wrong.
  auto back = kModel.Deserialize<R>(Unhex(hex));
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_TRUE(*back == record);
}

// A table through its dictionary: a key without a row, then key 0 with an empty row.
template <class T, class Row>
void ExpectTableGolden(const char* what, std::optional<Dictionary<Row>> T::*dic) {
  T table;
  (table.*dic).emplace();
  (table.*dic)->Add(5);
  (table.*dic)->Add(0, Row{});
  // The first entry is key 5 without a row, the second is key 0 with an empty row. Neither holds a
  // row field, so the same bytes are right for each table type.
  ExpectGolden(what, table, "0a 02 08 05  0a 04 08 00 12 00");
}

}  // namespace

// Every record type with every field set. Text field n holds the n-th letter of the alphabet (field 2
// "b" = 62), so each field shows as its tag, length 01 and its letter; tags of field 16 and above take
// two bytes (16 as wire type 2 is 82 01).
TEST(LocalData_Serializer, GoldenBytesOfEveryRecordType) {
  // The two tables the game reads, first.
  const SPEC_ITEM_ITEM item{.iid = 9, .item_type = "b", .item_sort = "c", .unlock_star_point = "d",
                            .unlock_level = "e", .item_name = "f", .desription = "g", .message = "h",
                            .suggest_msg = "i", .valid_time = "j", .price_type = "k", .normal_price = "l",
                            .normal_cnt = "m", .sale_price = "n", .sale_cnt = "o", .img = "p", .p_grp = "q",
                            .onsale = "r"};
  const char* itemHex =
      "08 09  12 01 62  1a 01 63  22 01 64  2a 01 65  32 01 66  3a 01 67  42 01 68  4a 01 69  52 01 6a"
      "  5a 01 6b  62 01 6c  6a 01 6d  72 01 6e  7a 01 6f  82 01 01 70  8a 01 01 71  92 01 01 72";
  ExpectGolden("SPEC_ITEM_ITEM", item, itemHex);
  // The row takes 2 bytes for iid, 14 texts of 3 bytes for fields 2 to 15 and 3 texts of 4 bytes
  // for fields 16 to 18: 2 + 42 + 12 = 56, or 38 in hex. Key and row header add 2 bytes each,
  // which makes 60, or 3c.
  SPEC_ITEM items;
  items.SPEC_ITEM_Dic.emplace();
  items.SPEC_ITEM_Dic->Add(9, item);
  ExpectGolden("SPEC_ITEM: entry of 60 bytes holding the row of 56", items,
               std::string("0a 3c 08 09 12 38 ") + itemHex);

  const SPEC_ITEM_PRICE_M_ITEM offer{.p_idx = 101, .p_grp = "b", .price_type = "c", .normal_price = "d",
                                     .normal_cnt = "e", .sale_price = "f", .sale_cnt = "g"};
  const char* offerHex = "08 65  12 01 62  1a 01 63  22 01 64  2a 01 65  32 01 66  3a 01 67";
  ExpectGolden("SPEC_ITEM_PRICE_M_ITEM", offer, offerHex);
  // Here the row is 2 bytes for the key field and six texts of 3 bytes, 20 in all or 14 in hex.
  // With 4 bytes for key and row header the entry has 24, or 18 in hex.
  SPEC_ITEM_PRICE_M offers;
  offers.SPEC_ITEM_PRICE_M_Dic.emplace();
  offers.SPEC_ITEM_PRICE_M_Dic->Add(101, offer);
  ExpectGolden("SPEC_ITEM_PRICE_M: entry of 24 bytes holding the row of 20", offers,
               std::string("0a 18 08 65 12 14 ") + offerHex);

  // The other rows and top-level records.
  ExpectGolden("DATA_VERSION_INFO",
               DATA_VERSION_INFO{.spec_option = 300, .spec_game_map_m = 102, .spec_game_zone = 103,
                                 .spec_honey_price = 104, .spec_item = 105, .spec_daily_reward = 106,
                                 .spec_pet_m = 107, .spec_pet_level_m = 108, .spec_package_price_m = 109,
                                 .spec_package_item_m = 110, .spec_item_price_m = 111},
               "08 ac 02  10 66  18 67  20 68  28 69  30 6a  38 6b  40 6c  48 6d  50 6e  58 6f");
  // Ints and texts are mixed in this record: fields 1, 6, 8 and 9 are texts with wire type 2, the
  // others varints. Swapping the kind of one field would change its tag.
  ExpectGolden("USER_INFO",
               USER_INFO{.uid = "a", .gid = 2, .star_point = 3, .ticket = 4, .max_heart = 5, .fb_credit = "f",
                         .like_app = 7, .start_unix_time = "h", .message = "i"},
               "0a 01 61  10 02  18 03  20 04  28 05  32 01 66  38 07  42 01 68  4a 01 69");
  ExpectGolden("SPEC_OPTION_ITEM", SPEC_OPTION_ITEM{.oid = 4, .key = "b", .value = "c"}, "08 04  12 01 62  1a 01 63");
  ExpectGolden("SPEC_GAME_MAP_M_ITEM",
               SPEC_GAME_MAP_M_ITEM{.gid = 12, .balls = "b", .star_point_1 = "c", .star_point_2 = "d",
                                    .star_point_3 = "e", .star_reward_1 = "f", .star_reward_2 = "g",
                                    .star_reward_3 = "h", .bgm_bid = "i", .map_data = "j", .cluster_count = "k",
                                    .color_count = "l", .pot_count = "m", .controller = "n"},
               "08 0c  12 01 62  1a 01 63  22 01 64  2a 01 65  32 01 66  3a 01 67  42 01 68  4a 01 69  52 01 6a"
               "  5a 01 6b  62 01 6c  6a 01 6d  72 01 6e");
  // The letters follow the field numbers and not the declaration, so key_t_price holds "g" for 7
  // although it is declared sixth.
  ExpectGolden("SPEC_GAME_ZONE_ITEM: key_t_price is 7 and written after key_waiting_time (6)",
               SPEC_GAME_ZONE_ITEM{.zid = 3, .z_reward = "b", .tid = "c", .open_key_cnt = "d", .key_price = "e",
                                   .key_t_price = "g", .key_waiting_time = "f"},
               "08 03  12 01 62  1a 01 63  22 01 64  2a 01 65  32 01 66  3a 01 67");
  ExpectGolden("SPEC_HONEY_PRICE_ITEM",
               SPEC_HONEY_PRICE_ITEM{.hid = 5, .h_grp = "b", .honey = "c", .price = "d", .discount_rate = "e",
                                     .origin_honey = "f", .image_url = "g", .on_sale = "h"},
               "08 05  12 01 62  1a 01 63  22 01 64  2a 01 65  32 01 66  3a 01 67  42 01 68");
  ExpectGolden("SPEC_DAILY_REWARD_ITEM",
               SPEC_DAILY_REWARD_ITEM{.dr_idx = 6, .r_day = "b", .r_type = "c", .r_idx = "d", .r_cnt = "e"},
               "08 06  12 01 62  1a 01 63  22 01 64  2a 01 65");
  ExpectGolden("SPEC_PET_ITEM",
               SPEC_PET_ITEM{.p_idx = 7, .p_name = "b", .p_type = "c", .max_lv = "d", .buy_honey = "e",
                             .buy_ticket = "f", .is_open = "g", .is_free = "h", .is_free_time = "i"},
               "08 07  12 01 62  1a 01 63  22 01 64  2a 01 65  32 01 66  3a 01 67  42 01 68  4a 01 69");
  ExpectGolden("SPEC_PET_LEVEL_ITEM",
               SPEC_PET_LEVEL_ITEM{.pl_idx = 8, .p_idx = "b", .p_lv = "c", .pl_skill_type = "d",
                                   .pl_skill_effect = "e", .pl_upg_honey = "f", .pl_upg_ticket = "g", .pl_desc = "h"},
               "08 08  12 01 62  1a 01 63  22 01 64  2a 01 65  32 01 66  3a 01 67  42 01 68");
  ExpectGolden("SPEC_PACKAGE_PRICE_ITEM",
               SPEC_PACKAGE_PRICE_ITEM{.p_idx = 10, .price = "b", .ori_price = "c", .sale_price = "d",
                                       .discount_rate = "e", .is_view = "f"},
               "08 0a  12 01 62  1a 01 63  22 01 64  2a 01 65  32 01 66");
  ExpectGolden("SPEC_PACKAGE_ITEM_M_ITEM",
               SPEC_PACKAGE_ITEM_M_ITEM{.pi_idx = 11, .p_idx = "b", .pi_type = "c", .pi_iid = "d", .pi_amount = "e"},
               "08 0b  12 01 62  1a 01 63  22 01 64  2a 01 65");

  // Every table is field 1 of entries through its own dictionary.
  ExpectTableGolden("SPEC_OPTION", &SPEC_OPTION::SPEC_OPTION_Dic);
  ExpectTableGolden("SPEC_GAME_MAP_M", &SPEC_GAME_MAP_M::SPEC_GAME_MAP_M_Dic);
  ExpectTableGolden("SPEC_GAME_ZONE", &SPEC_GAME_ZONE::SPEC_GAME_ZONE_Dic);
  ExpectTableGolden("SPEC_HONEY_PRICE", &SPEC_HONEY_PRICE::SPEC_HONEY_PRICE_Dic);
  ExpectTableGolden("SPEC_ITEM", &SPEC_ITEM::SPEC_ITEM_Dic);
  // This dictionary member is not named after its table alone, which is why member pointers are
  // passed explicitly. Names do not reach the wire, only field numbers do.
  ExpectTableGolden("SPEC_DAILY_REWARD", &SPEC_DAILY_REWARD::SPEC_DAILY_REWARD_ITEM_Dic);
  ExpectTableGolden("SPEC_PET", &SPEC_PET::SPEC_PET_ITEM_Dic);
  ExpectTableGolden("SPEC_PET_LEVEL", &SPEC_PET_LEVEL::SPEC_PET_LEVEL_ITEM_Dic);
  ExpectTableGolden("SPEC_PACKAGE_PRICE", &SPEC_PACKAGE_PRICE::SPEC_PACKAGE_PRICE_Dic);
  ExpectTableGolden("SPEC_PACKAGE_ITEM_M", &SPEC_PACKAGE_ITEM_M::SSPEC_PACKAGE_ITEM_M_Dic);
  ExpectTableGolden("SPEC_ITEM_PRICE_M", &SPEC_ITEM_PRICE_M::SPEC_ITEM_PRICE_M_Dic);
}

// Reading accepts more than the serializer writes: fields out of order, repeated fields, unknown
// fields and entries without a key.
TEST(LocalData_Serializer, ReadsByTheReadingRules) {
  struct Case {
    const char* what;
    const char* hex;
    SPEC_OPTION_ITEM row;
  };
  // In the unknown-field row the tags 48, 51, 5a and 65 are fields 9 to 12 as varint, fixed64,
  // length-delimited and fixed32, and 6b to 6c encloses group 13. The 08 01 inside that group must
  // not be taken for oid; only the final 08 03 sets it.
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
  // The entry holds 12 02 08 09, a row with oid 9, and then 08 05, its key. Find goes by the
  // entry's key and not by the id in the row.
  auto reversed = table("0a 06 12 02 08 09 08 05");
  ASSERT_TRUE(reversed);
  ASSERT_NE(reversed->Find(5), nullptr);
  EXPECT_EQ(reversed->Find(5)->oid, 9) << "an entry's row before its key";

  // The first row part sets oid to 7 and the second carries only the value "x". Merging keeps the
  // 7, where replacing the row would have reset it to 0.
  auto merged = table("0a 0b 08 01 12 02 08 07 12 03 1a 01 78");
  ASSERT_TRUE(merged);
  ASSERT_NE(merged->Find(1), nullptr);
  EXPECT_TRUE((*merged->Find(1) == SPEC_OPTION_ITEM{7, std::nullopt, "x"})) << "a second row merges into the first";

  // The entry 12 00 has an empty row and no key. The 10 05 after it is field 2 of the table
  // itself, which is unknown there.
  auto keyless = table("0a 02 12 00 10 05");
  ASSERT_TRUE(keyless);
  EXPECT_TRUE(keyless->SPEC_OPTION_Dic->ContainsKey(0)) << "an entry without a key has key 0";
  EXPECT_EQ(keyless->SPEC_OPTION_Dic->size(), 1u) << "other table fields are skipped";

  // ContainsKey and Find answer different questions here, so a null from Find does not prove that
  // the key is absent.
  auto rowless = table("0a 02 08 04");
  ASSERT_TRUE(rowless);
  EXPECT_TRUE(rowless->SPEC_OPTION_Dic->ContainsKey(4));
  EXPECT_EQ(rowless->Find(4), nullptr) << "a key without a row";

  // An empty dictionary writes no bytes either, so it comes back as an unset one: the difference
  // does not survive a round trip.
  auto empty = table("");
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->SPEC_OPTION_Dic.has_value()) << "no entries: no dictionary";
}

TEST(LocalData_Serializer, RefusesMalformedBytesAsAWhole) {
  // 7b is 15 * 8 + 3, the start of group 15, and 7c is its end. Each group is closed properly, so
  // only the depth can make this input fail.
  std::string deepGroups(40, '\x7b');  // forty nested unknown groups (field 15)
  deepGroups += std::string(40, '\x7c');
  struct Case {
    const char* what;
    std::string bytes;
    LocalDataErrc code;
  };
  // The row-length case has a correct entry length, but its row claims five bytes where none are
  // left. The huge length is 4294967295. In the repeated-key case key 2 stands between the two
  // entries with key 1, so comparing neighbours only would not find it.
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
      // A known field number with another wire type is not an unknown field to skip.
      {"table entry sent as a varint", Unhex("08 05"), LocalDataErrc::Malformed},
      {"entry key sent as fixed32", Unhex("0a 05 0d 01 00 00 00"), LocalDataErrc::Malformed},
      {"entry row sent as a group", Unhex("0a 04 08 01 13 14"), LocalDataErrc::Malformed},
      {"row int sent length-delimited", Unhex("0a 07 08 01 12 03 0a 01 05"), LocalDataErrc::Malformed},
      {"row text sent as a varint", Unhex("0a 06 08 01 12 02 10 05"), LocalDataErrc::Malformed},
  };
  for (auto& c : cases) {
    SPEC_OPTION before;
    // The target starts with key 9, which none of the refused inputs contain, so both a lost entry
    // and an added one would show in the comparison.
    before.SPEC_OPTION_Dic.emplace();
    before.SPEC_OPTION_Dic->Add(9, SPEC_OPTION_ITEM{9, "k", std::nullopt});
    SPEC_OPTION value = before;
    // Some inputs begin with valid data: the repeated-key case has two good entries before the
    // third fails, and neither may remain in `value`.
    auto r = kModel.DeserializeInto(value, c.bytes);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().code, c.code) << c.what;
    EXPECT_TRUE(value == before) << c.what << ": a failed read changes nothing";
  }
  // Nesting within the limit is fine.
  std::string shallow(8, '\x7b');
  // Eight levels must pass and forty must fail. The exact limit lies somewhere between and is not
  // fixed by this test.
  shallow += std::string(8, '\x7c');
  EXPECT_TRUE(kModel.Deserialize<SPEC_OPTION>(shallow));
}

// The untyped Serialize and Deserialize choose the record type by this number, so a type whose key
// moved would be handled as another one.
TEST(LocalData_Serializer, DispatchesByTypeKey) {
  struct KeyCase {
    std::type_index type;
    int key;
  };
  // Table entries take keys 22 to 32 as a block. The rows SPEC_PACKAGE_PRICE_ITEM and
  // SPEC_PACKAGE_ITEM_M_ITEM come after them as 33 and 34, not next to their tables at 17 and 18.
  const KeyCase keys[] = {
      {typeid(DATA_VERSION_INFO), 0},          {typeid(SPEC_OPTION), 1},
      {typeid(SPEC_OPTION_ITEM), 2},           {typeid(SPEC_GAME_MAP_M), 3},
      {typeid(SPEC_GAME_MAP_M_ITEM), 4},       {typeid(SPEC_GAME_ZONE), 5},
      {typeid(SPEC_GAME_ZONE_ITEM), 6},        {typeid(SPEC_HONEY_PRICE), 7},
      {typeid(SPEC_HONEY_PRICE_ITEM), 8},      {typeid(SPEC_ITEM), 9},
      {typeid(SPEC_ITEM_ITEM), 10},            {typeid(SPEC_DAILY_REWARD), 11},
      {typeid(SPEC_DAILY_REWARD_ITEM), 12},    {typeid(SPEC_PET), 13},
      {typeid(SPEC_PET_ITEM), 14},             {typeid(SPEC_PET_LEVEL), 15},
      {typeid(SPEC_PET_LEVEL_ITEM), 16},       {typeid(SPEC_PACKAGE_PRICE), 17},
      {typeid(SPEC_PACKAGE_ITEM_M), 18},       {typeid(SPEC_ITEM_PRICE_M), 19},
      {typeid(SPEC_ITEM_PRICE_M_ITEM), 20},    {typeid(USER_INFO), 21},
      {typeid(TableEntry<SPEC_OPTION_ITEM>), 22},        {typeid(TableEntry<SPEC_GAME_MAP_M_ITEM>), 23},
      {typeid(TableEntry<SPEC_GAME_ZONE_ITEM>), 24},     {typeid(TableEntry<SPEC_HONEY_PRICE_ITEM>), 25},
      {typeid(TableEntry<SPEC_ITEM_ITEM>), 26},          {typeid(TableEntry<SPEC_DAILY_REWARD_ITEM>), 27},
      {typeid(TableEntry<SPEC_PET_ITEM>), 28},           {typeid(TableEntry<SPEC_PET_LEVEL_ITEM>), 29},
      {typeid(TableEntry<SPEC_PACKAGE_PRICE_ITEM>), 30}, {typeid(TableEntry<SPEC_PACKAGE_ITEM_M_ITEM>), 31},
      {typeid(TableEntry<SPEC_ITEM_PRICE_M_ITEM>), 32},  {typeid(SPEC_PACKAGE_PRICE_ITEM), 33},
      {typeid(SPEC_PACKAGE_ITEM_M_ITEM), 34},
  };
  for (const KeyCase& c : keys) EXPECT_EQ(kModel.GetKeyImpl(c.type), c.key) << c.type.name();
  // A type without a key gives -1, which is outside the range of valid keys.
  EXPECT_EQ(kModel.GetKeyImpl<int>(), -1);

  SPEC_OPTION_ITEM row{4, "k", std::nullopt};
  // Key 2 stands for SPEC_OPTION_ITEM, so the std::any has to hold exactly that type.
  auto bytes = kModel.Serialize(2, std::any(row));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(Hex(*bytes), "08041201" "6b");

  auto wrong = kModel.Serialize(10, std::any(row));  // key 10 is SPEC_ITEM_ITEM
  // A known key with another type inside the std::any is reported through the result and does not
  // surface as a cast exception.
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().code, LocalDataErrc::UnexpectedType);
  auto outside = kModel.Serialize(99, std::any(row));
  // An unknown key counts as success with no bytes. An empty table gives the same, so the result
  // alone does not show that the key was unknown.
  ASSERT_TRUE(outside);
  EXPECT_TRUE(outside->empty()) << "a key outside the table writes nothing";

  // An empty std::any asks for a new record, so fields without bytes keep their defaults.
  auto fresh = kModel.Deserialize(2, {}, *bytes);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(std::any_cast<SPEC_OPTION_ITEM>(*fresh) == row);
  // Reading into an existing record keeps what the bytes do not carry.
  auto into = kModel.Deserialize(2, std::any(SPEC_OPTION_ITEM{1, "old", "kept"}), Unhex("12 03 6e 65 77"));
  ASSERT_TRUE(into);
  // The bytes 12 03 6e 65 77 carry only field 2 with the text "new", so oid 1 and the value "kept"
  // stay from the record passed in.
  EXPECT_TRUE((std::any_cast<SPEC_OPTION_ITEM>(*into) == SPEC_OPTION_ITEM{1, "new", "kept"}));
  // An int in the std::any does not fit key 2, so the read is refused although the bytes
  // themselves are valid.
  EXPECT_FALSE(kModel.Deserialize(2, std::any(5), *bytes));
  auto none = kModel.Deserialize(99, {}, *bytes);
  // The read succeeds but the std::any is empty, so a caller has to check has_value before
  // any_cast, which would throw.
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_value()) << "a key outside the table gives no record";
}
