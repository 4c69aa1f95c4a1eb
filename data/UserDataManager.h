#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/Singleton.h"
#include "data/UserData.h"

namespace Tarvello::LocalData {

/// Owns the player's record of the run. It is read from the preferences before the first scene
/// (RuntimeInit) and written back whole, as one JSON text under the key "sbuncbxxfx", by Save.
/// A stored text that cannot be read, wholly or in part, is first kept under a backup key
/// ("sbuncbxxfx_unreadable", then "_2", "_3"... when that is taken), logged, and the record goes on
/// from the initial values for what could not be read.
class UserDataManager : public Singleton<UserDataManager> {
 public:
  /// The preference key of the stored record.
  static constexpr const char* kPrefKey = "sbuncbxxfx";
  /// Where an unreadable stored record is kept.
  static constexpr const char* kBackupKey = "sbuncbxxfx_unreadable";

  /// Run once when the app loads, after the preferences are open and before the first scene: creates
  /// the manager and loads the record.
  static void RuntimeInit();

  /// The live record. (Loaded now if RuntimeInit has not run, so it is never missing.)
  UserData& Data();
  const UserData& Data() const { return const_cast<UserDataManager*>(this)->Data(); }

  /// Stamps SaveDateTime with the local time, writes the whole record into the preferences, writes
  /// the preferences out (a failure is logged), then calls CloudUserDataManager::Save.
  void Save();
  /// The record in its stored form.
  std::string ToJson() const;
  /// Copies a record read from `json` into the live record (UserData::SetData). A text that is not a
  /// whole, readable record changes nothing and answers false (logged).
  bool LoadFromJson(std::string_view json);

  /// True for level 1, else when level - 1 has a result with at least one star.
  bool PossiblePlayLevel(int32_t level) const;
  /// The highest cleared level (GID).
  int32_t GetLastLevel() const;
  /// The level's result, or nullptr.
  std::shared_ptr<USER_GAME_ITEM> GetLevel(int32_t level) const;
  /// Honey += qty, held within the 32-bit range; then Save.
  void IncHoney(int32_t qty);
  bool IsRateMe() const;
  /// RateMe = true; then Save.
  void SetRate();
  /// Debug: GID = level and, for every level 1 to `level`, a result of 3 stars (score and gid 0); then
  /// Save.
  void SetLastLevel(int32_t level);

 private:
  void Load();
  void KeepUnreadable(const std::string& text);
  std::unique_ptr<UserData> data_;
};

}  // namespace Tarvello::LocalData
