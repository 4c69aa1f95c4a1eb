#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "data/LocalDataRecords.h"
#include "engine/Component.h"

namespace Tarvello::LocalData {

/// The daily-reward record, stored as the JSON object {"days": "...", "r_get": "..."}.
struct USER_DAILY_REWARD {
  Text days;
  Text r_get;
  bool operator==(const USER_DAILY_REWARD&) const = default;
};

/// The access point to the data tables, on the first scene's object "LocalDataManager". Its creation
/// seeds the data folder with copies of the packaged table files and reads the local user id; each
/// table is read from its packaged file on first demand and kept in a static cache for the run.
/// A table that cannot be read is logged and left uncached, so the next demand tries again.
class LocalDataManager : public engine::Component {
 public:
  /// The name of the scene object that carries the manager.
  static constexpr std::string_view kObjectName = "LocalDataManager";
  /// The manager on the active object "LocalDataManager" of the current world, or nullptr. The start-up
  /// code uses this to register the manager for the app.
  static LocalDataManager* FindInstance();

  // Static caches: empty at start, each filled by the table's first successful load.
  static inline std::shared_ptr<const SPEC_ITEM> mSPEC_ITEM;
  static inline std::shared_ptr<const SPEC_OPTION> mSPEC_OPTION;
  static inline std::shared_ptr<const SPEC_HONEY_PRICE> mSPEC_HONEY_PRICE;
  static inline std::shared_ptr<const SPEC_DAILY_REWARD> mSPEC_DAILY_REWARD;
  static inline std::shared_ptr<const SPEC_PACKAGE_ITEM_M> mSPEC_PACKAGE_ITEM_M;
  static inline std::shared_ptr<const SPEC_ITEM_PRICE_M> mSPEC_ITEM_PRICE_M;
  /// Stage rows by level, read from the stage resources; only grows.
  static inline std::map<int32_t, SPEC_GAME_MAP_M_ITEM> _dictMap;

  /// The local user id (the save file's "UserID", 0 when there is none).
  int32_t UserID = 0;

  /// The tables; nullptr when the packaged file cannot be read (logged; the next call tries again).
  /// The same object is returned until the cache is cleared.
  static std::shared_ptr<const SPEC_ITEM> Load_SPEC_ITEM();
  static std::shared_ptr<const SPEC_OPTION> Load_SPEC_OPTION();
  static std::shared_ptr<const SPEC_HONEY_PRICE> Load_SPEC_HONEY_PRICE();
  static std::shared_ptr<const SPEC_DAILY_REWARD> Load_SPEC_DAILY_REWARD();
  static std::shared_ptr<const SPEC_PACKAGE_ITEM_M> Load_SPEC_PACKAGE_ITEM_M();
  static std::shared_ptr<const SPEC_ITEM_PRICE_M> Load_SPEC_ITEM_PRICE_M();

  /// Put a table into its cache and write it into the data folder under its file name; false when the
  /// file could not be written (logged).
  static bool Save_SPEC_ITEM(const SPEC_ITEM& minfo);
  static bool Save_SPEC_OPTION(const SPEC_OPTION& minfo);
  static bool Save_SPEC_HONEY_PRICE(const SPEC_HONEY_PRICE& minfo);
  static bool Save_SPEC_DAILY_REWARD(const SPEC_DAILY_REWARD& minfo);
  static bool Save_SPEC_PACKAGE_ITEM_M(const SPEC_PACKAGE_ITEM_M& minfo);
  static bool Save_SPEC_ITEM_PRICE_M(const SPEC_ITEM_PRICE_M& minfo);

  /// The stage row of a level from "MapData/map_{level}", cached; nullptr when the resource is missing
  /// or is not a stage record (logged; nothing cached).
  static const SPEC_GAME_MAP_M_ITEM* GetMapSpec(int32_t level);

  /// The daily-reward record of the local user; a new one ("1", "1"), saved, when none is stored.
  USER_DAILY_REWARD Load_USER_DAILY_REWARD();
  /// Stores the record (encrypted) under the user's key; false when it could not be saved.
  bool Save_USER_DAILY_REWARD(const USER_DAILY_REWARD& info);
  /// The save-file key of the daily-reward record: "cAffDuUWPP" followed by `UserID`.
  std::string DailyRewardKey() const;

  /// The creation steps, in order.
  void SetLocalUserID();
  void InitData();

  /// Empties every cache and the stage rows (tests).
  static void ClearCaches();

 protected:
  void Awake() override;

 private:
  static void CheckFirst_SPEC_ITEM();
  static void CheckFirst_SPEC_HONEY_PRICE();
  static void CheckFirst_SPEC_OPTION();
  static void CheckFirst_SPEC_DAILY_REWARD();
  static void CheckFirst_SPEC_PACKAGE_ITEM_M();
  static void CheckFirst_SPEC_ITEM_PRICE_M();
};

}  // namespace Tarvello::LocalData
