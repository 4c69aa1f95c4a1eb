#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DateTime.h"
#include "engine/ObservableDictionary.h"
#include "engine/Observable.h"

namespace Tarvello::LocalData {

/// One level's best result.
class USER_GAME_ITEM {
 public:
  int32_t gid = 0;         ///< the level
  int32_t best_score = 0;
  int32_t star_point = 0;  ///< best stars, 0 to 3
};

/// Booster counts: rainbow ball, long aim guide, hammer, swatter, fireball.
class ITEM_INFO {
 public:
  engine::Observable<int32_t> item_1{2};
  engine::Observable<int32_t> item_2{2};
  engine::Observable<int32_t> item_3{2};
  engine::Observable<int32_t> item_4{1};
  engine::Observable<int32_t> item_5{2};

  /// Copies item_1 to item_5, in that order, into these observables.
  void SetData(const ITEM_INFO& data);
};

/// The player's record: honey, the highest cleared level, the best result per level, booster counts,
/// the last daily bonus, the no-ads and rated flags and the last save time. Field order is the key order
/// of the stored JSON.
class UserData {
 public:
  engine::Observable<int32_t> Honey{0};
  /// Highest cleared level; the newest playable level is GID + 1.
  engine::Observable<int32_t> GID{0};
  /// Best result per level, kept in level order.
  engine::ObservableDictionary<int32_t, std::shared_ptr<USER_GAME_ITEM>> UserGame;
  ITEM_INFO ItemInfo;
  engine::Observable<DateTime> AttenDateTime;
  engine::Observable<bool> PurchaseNoads{false};
  engine::Observable<bool> RateMe{false};
  engine::Observable<DateTime> SaveDateTime;

  /// Copies every value of `data` into this record's own observables, in field order (UserGame is
  /// cleared and refilled), so subscribers stay attached and hear each changed value.
  void SetData(const UserData& data);

  /// The stored form: one JSON object with the eight keys in field order, values bare.
  nlohmann::ordered_json ToJson() const;
  /// Reads the stored form, each value into a new observable holding it (a date-time keeps its kind,
  /// also at the minimum ticks). Missing keys keep their initial values. A value of the wrong kind keeps
  /// the initial value of that field (of that booster, or skips that level entry) and is described in
  /// `problems`. Nothing when `json` is not an object.
  static std::unique_ptr<UserData> FromJson(const nlohmann::ordered_json& json, std::vector<std::string>* problems);
};

}  // namespace Tarvello::LocalData
