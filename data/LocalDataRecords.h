/*
 * Defines the plain data records, their rows and the keyed tables that hold them, along with the
 * field descriptions that let other code handle them generically. A table wraps an optional
 * Dictionary, which keeps its entries in the order they were added and finds them through an index
 * from key to position. Rows and top-level records list their members through Fields(), while
 * tables expose their dictionary through DicMember(), and the serializer picks its path by which
 * of the two a type offers. An int has no unset state apart from 0, whereas a Text tells unset
 * from empty.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tarvello::LocalData {

/// A text field of a record: no value (not even an empty text) until set. Number-like texts hold
/// decimal text and are parsed where they are used.
using Text = std::optional<std::string>;

/// Describes one field of a record: its number on the wire, its name, and where it lives.
template <class R>
struct FieldOf {
  int number;
  const char* name;
  // One of intField and textField is set and the other stays null, as decided by the constructor.
  // Code that walks the fields tests intField and takes a null there to mean a text field, so a
  // third kind of member would need changes in those loops too.
  int32_t R::* intField = nullptr;
  Text R::* textField = nullptr;
  constexpr FieldOf(int n, const char* nm, int32_t R::* f) : number(n), name(nm), intField(f) {}
  constexpr FieldOf(int n, const char* nm, Text R::* f) : number(n), name(nm), textField(f) {}
};

/// One key and row pair of a table. An entry may carry no row.
template <class Row>
struct TableEntry {
  // Held beside the row rather than taken from it; nothing here compares it with the row's own id
  // member. An entry that arrives without a key keeps 0.
  int32_t key = 0;
  // No value means the entry has a key only, which is different from a row whose members are all
  // at their defaults.
  std::optional<Row> value;
  bool operator==(const TableEntry&) const = default;
};

/// A table's rows by key, in the order they were added (the order the table file lists them).
template <class Row>
class Dictionary {
 public:
  using Entry = TableEntry<Row>;

  /// Adds an entry; false (and nothing added) when the key is already there.
  bool Add(int32_t key, std::optional<Row> row = std::nullopt) {
    // Checked before anything changes, so a refused key leaves both containers as they were and
    // the first row stays in place.
    if (index_.count(key)) return false;
    // The size before the push is the position the new entry is about to take. Adding 5 and then 2
    // gives index_ {5: 0, 2: 1}, and iteration yields 5 before 2.
    index_.emplace(key, entries_.size());
    entries_.push_back(Entry{key, std::move(row)});
    return true;
  }
  /// The row under a key; nullptr when the key is absent or its entry has no row.
  const Row* Find(int32_t key) const {
    // The pointer handed out leads into entries_, so a later Add that makes the vector reallocate
    // leaves it dangling. Look the row up again after adding.
    const Entry* e = FindEntry(key);
    return e && e->value ? &*e->value : nullptr;
  }
  // Lets a caller change a row in place. The key stays out of reach, so the index cannot be put
  // out of step this way.
  Row* Find(int32_t key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    auto& v = entries_[it->second].value;
    return v ? &*v : nullptr;
  }
  // Tells the two cases apart that Find merges: nullptr means the key is absent, while an entry
  // without a value means the key is there with no row.
  const Entry* FindEntry(int32_t key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second];
  }
  // Also true for an entry without a row, so a true answer does not promise that Find returns a
  // row.
  bool ContainsKey(int32_t key) const { return index_.count(key) != 0; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  /// Entries in table order.
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // Order counts: the same rows added in another order compare unequal. The index is left out
  // because it follows from the entries.
  bool operator==(const Dictionary& o) const { return entries_ == o.entries_; }

 private:
  // Entries are only ever appended, so a position stored in index_ stays right for the life of the
  // dictionary.
  std::vector<Entry> entries_;
  // Maps each key in entries_ to its position. Positions rather than pointers survive both the
  // growth of the vector and a copy of the whole dictionary.
  std::unordered_map<int32_t, size_t> index_;
};

// ---- Top-level records ----

struct DATA_VERSION_INFO {
  // As with the other int members, 0 is also what an absent field reads as, so a version of 0
  // cannot be told from one that was never sent.
  int32_t spec_option = 0;
  int32_t spec_game_map_m = 0;
  int32_t spec_game_zone = 0;
  int32_t spec_honey_price = 0;
  int32_t spec_item = 0;
  int32_t spec_daily_reward = 0;
  int32_t spec_pet_m = 0;
  int32_t spec_pet_level_m = 0;
  int32_t spec_package_price_m = 0;
  int32_t spec_package_item_m = 0;
  int32_t spec_item_price_m = 0;
  bool operator==(const DATA_VERSION_INFO&) const = default;
  static std::span<const FieldOf<DATA_VERSION_INFO>> Fields();
};

struct USER_INFO {
  Text uid;
  int32_t gid = 0;
  int32_t star_point = 0;
  int32_t ticket = 0;
  int32_t max_heart = 0;
  Text fb_credit;
  int32_t like_app = 0;
  Text start_unix_time;
  Text message;
  bool operator==(const USER_INFO&) const = default;
  static std::span<const FieldOf<USER_INFO>> Fields();
};

// ---- Rows ----

struct SPEC_OPTION_ITEM {
  int32_t oid = 0;
  Text key;
  Text value;
  // The defaulted comparison goes member by member, and an unset Text differs from one set to an
  // empty string.
  bool operator==(const SPEC_OPTION_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_OPTION_ITEM>> Fields();
};

// Used in two ways: as the row of the SPEC_GAME_MAP_M table, and singly by LocalDataManager, which
// caches one per level.
struct SPEC_GAME_MAP_M_ITEM {
  int32_t gid = 0;
  Text balls;
  Text star_point_1;
  Text star_point_2;
  Text star_point_3;
  Text star_reward_1;
  Text star_reward_2;
  Text star_reward_3;
  Text bgm_bid;
  Text map_data;
  Text cluster_count;
  Text color_count;
  Text pot_count;
  Text controller;
  bool operator==(const SPEC_GAME_MAP_M_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_GAME_MAP_M_ITEM>> Fields();
};

/// `key_t_price` is declared before `key_waiting_time` but carries field number 7.
struct SPEC_GAME_ZONE_ITEM {
  int32_t zid = 0;
  Text z_reward;
  Text tid;
  Text open_key_cnt;
  Text key_price;
  Text key_t_price;
  Text key_waiting_time;
  bool operator==(const SPEC_GAME_ZONE_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_GAME_ZONE_ITEM>> Fields();
};

struct SPEC_HONEY_PRICE_ITEM {
  int32_t hid = 0;
  Text h_grp;
  Text honey;
  Text price;
  Text discount_rate;
  Text origin_honey;
  Text image_url;
  Text on_sale;
  bool operator==(const SPEC_HONEY_PRICE_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_HONEY_PRICE_ITEM>> Fields();
};

struct SPEC_ITEM_ITEM {
  int32_t iid = 0;
  Text item_type;
  Text item_sort;
  Text unlock_star_point;
  Text unlock_level;
  Text item_name;
  Text desription;
  Text message;
  Text suggest_msg;
  Text valid_time;
  Text price_type;
  Text normal_price;
  Text normal_cnt;
  Text sale_price;
  Text sale_cnt;
  Text img;
  Text p_grp;
  Text onsale;
  bool operator==(const SPEC_ITEM_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_ITEM_ITEM>> Fields();
};

struct SPEC_DAILY_REWARD_ITEM {
  int32_t dr_idx = 0;
  Text r_day;
  Text r_type;
  Text r_idx;
  Text r_cnt;
  bool operator==(const SPEC_DAILY_REWARD_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_DAILY_REWARD_ITEM>> Fields();
};

struct SPEC_PET_ITEM {
  int32_t p_idx = 0;
  Text p_name;
  Text p_type;
  Text max_lv;
  Text buy_honey;
  Text buy_ticket;
  Text is_open;
  Text is_free;
  Text is_free_time;
  bool operator==(const SPEC_PET_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_PET_ITEM>> Fields();
};

struct SPEC_PET_LEVEL_ITEM {
  int32_t pl_idx = 0;
  Text p_idx;
  Text p_lv;
  Text pl_skill_type;
  Text pl_skill_effect;
  Text pl_upg_honey;
  Text pl_upg_ticket;
  Text pl_desc;
  bool operator==(const SPEC_PET_LEVEL_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_PET_LEVEL_ITEM>> Fields();
};

struct SPEC_PACKAGE_PRICE_ITEM {
  int32_t p_idx = 0;
  Text price;
  Text ori_price;
  Text sale_price;
  Text discount_rate;
  Text is_view;
  bool operator==(const SPEC_PACKAGE_PRICE_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_PACKAGE_PRICE_ITEM>> Fields();
};

struct SPEC_PACKAGE_ITEM_M_ITEM {
  int32_t pi_idx = 0;
  Text p_idx;
  Text pi_type;
  Text pi_iid;
  Text pi_amount;
  bool operator==(const SPEC_PACKAGE_ITEM_M_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_PACKAGE_ITEM_M_ITEM>> Fields();
};

struct SPEC_ITEM_PRICE_M_ITEM {
  int32_t p_idx = 0;
  Text p_grp;
  Text price_type;
  Text normal_price;
  Text normal_cnt;
  Text sale_price;
  Text sale_cnt;
  bool operator==(const SPEC_ITEM_PRICE_M_ITEM&) const = default;
  static std::span<const FieldOf<SPEC_ITEM_PRICE_M_ITEM>> Fields();
};

// ---- Tables: one dictionary each, absent until the first entry is read or added ----

#define TARVELLO_TABLE(Table, RowType, Dic)                                     \
  struct Table {                                                                \
    using Row = RowType;                                                        \
    std::optional<Dictionary<RowType>> Dic;                                     \
    /** The row under a key; nullptr when there is none. */                     \
    const RowType* Find(int32_t key) const { return Dic ? Dic->Find(key) : nullptr; } \
    bool operator==(const Table&) const = default;                              \
    static constexpr auto DicMember() { return &Table::Dic; } \
  };

// A table with no dictionary and one with an empty dictionary compare unequal, although both are
// written as an empty message. Reading that message into a new table gives no dictionary, so an
// empty one does not survive a round trip.
TARVELLO_TABLE(SPEC_OPTION, SPEC_OPTION_ITEM, SPEC_OPTION_Dic)
TARVELLO_TABLE(SPEC_GAME_MAP_M, SPEC_GAME_MAP_M_ITEM, SPEC_GAME_MAP_M_Dic)
TARVELLO_TABLE(SPEC_GAME_ZONE, SPEC_GAME_ZONE_ITEM, SPEC_GAME_ZONE_Dic)
TARVELLO_TABLE(SPEC_HONEY_PRICE, SPEC_HONEY_PRICE_ITEM, SPEC_HONEY_PRICE_Dic)
TARVELLO_TABLE(SPEC_ITEM, SPEC_ITEM_ITEM, SPEC_ITEM_Dic)
TARVELLO_TABLE(SPEC_DAILY_REWARD, SPEC_DAILY_REWARD_ITEM, SPEC_DAILY_REWARD_ITEM_Dic)
TARVELLO_TABLE(SPEC_PET, SPEC_PET_ITEM, SPEC_PET_ITEM_Dic)
TARVELLO_TABLE(SPEC_PET_LEVEL, SPEC_PET_LEVEL_ITEM, SPEC_PET_LEVEL_ITEM_Dic)
TARVELLO_TABLE(SPEC_PACKAGE_PRICE, SPEC_PACKAGE_PRICE_ITEM, SPEC_PACKAGE_PRICE_Dic)
TARVELLO_TABLE(SPEC_PACKAGE_ITEM_M, SPEC_PACKAGE_ITEM_M_ITEM, SSPEC_PACKAGE_ITEM_M_Dic)
TARVELLO_TABLE(SPEC_ITEM_PRICE_M, SPEC_ITEM_PRICE_M_ITEM, SPEC_ITEM_PRICE_M_Dic)
#undef TARVELLO_TABLE

/// Record types are plain structs with fields; tables hold a dictionary of rows.
template <class T>
concept TableRecord = requires { typename T::Row; T::DicMember(); };

// X-lists of every record type (for dispatch and explicit instantiation).
#define TARVELLO_LOCALDATA_TABLES(X) \
  X(SPEC_OPTION)                     \
  X(SPEC_GAME_MAP_M)                 \
  X(SPEC_GAME_ZONE)                  \
  X(SPEC_HONEY_PRICE)                \
  X(SPEC_ITEM)                       \
  X(SPEC_DAILY_REWARD)               \
  X(SPEC_PET)                        \
  X(SPEC_PET_LEVEL)                  \
  X(SPEC_PACKAGE_PRICE)              \
  X(SPEC_PACKAGE_ITEM_M)             \
  X(SPEC_ITEM_PRICE_M)

// Covers the types that have Fields(), which is why DATA_VERSION_INFO and USER_INFO stand here
// although no table holds them as rows.
#define TARVELLO_LOCALDATA_ROWS(X) \
  X(DATA_VERSION_INFO)             \
  X(USER_INFO)                     \
  X(SPEC_OPTION_ITEM)              \
  X(SPEC_GAME_MAP_M_ITEM)          \
  X(SPEC_GAME_ZONE_ITEM)           \
  X(SPEC_HONEY_PRICE_ITEM)         \
  X(SPEC_ITEM_ITEM)                \
  X(SPEC_DAILY_REWARD_ITEM)        \
  X(SPEC_PET_ITEM)                 \
  X(SPEC_PET_LEVEL_ITEM)           \
  X(SPEC_PACKAGE_PRICE_ITEM)       \
  X(SPEC_PACKAGE_ITEM_M_ITEM)      \
  X(SPEC_ITEM_PRICE_M_ITEM)

}  // namespace Tarvello::LocalData
