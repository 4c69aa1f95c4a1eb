/*
 * Keeps one player record alive in data_ and mirrors it as JSON text in the preferences. Load
 * replaces data_ as a whole and leaves it non-null, and the other methods reach the record through
 * Data(), which loads it on first use. IncHoney, SetRate and SetLastLevel change the live record
 * and then call Save, which rewrites the full text, while LoadFromJson changes memory without
 * calling Save.
 */
#include "data/UserDataManager.h"

#include <limits>

#include "data/CloudUserDataManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace Tarvello::LocalData {

void UserDataManager::RuntimeInit() {
  if (UserDataManager* m = Instance()) m->Load();
}

UserData& UserDataManager::Data() {
  if (!data_) {
    engine::Log::Warning("user record used before it was loaded; loading it now");
    Load();
  }
  return *data_;
}

// Tries the plain backup key, then _2, _3 and so on until one is free, so an earlier backup is not
// overwritten. With the plain key and _2 holding other texts, this one goes to _3.
void UserDataManager::KeepUnreadable(const std::string& text) {
  std::string key = kBackupKey;
  for (int i = 2; engine::Prefs::HasKey(key); ++i) {
    if (engine::Prefs::GetString(key, "") == text) return;  // already kept
    key = std::string(kBackupKey) + "_" + std::to_string(i);
  }
  engine::Prefs::SetString(key, text);
  if (!engine::Prefs::Save()) engine::Log::Error("preferences could not be written to keep the unreadable user record");
  engine::Log::Error(std::string("the unreadable user record is kept under the preference \"") + key + "\"");
}

void UserDataManager::Load() {
  std::string text = engine::Prefs::GetString(kPrefKey, "{}");
  // The false argument turns parse exceptions off, so bad text gives a discarded value to test
  // for.
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  std::vector<std::string> problems;
  std::unique_ptr<UserData> data;
  if (doc.is_discarded()) {
    problems.push_back("the stored text is not valid JSON");
  } else {
    data = UserData::FromJson(doc, &problems);
    if (!data) problems.push_back("the stored text is not a JSON object");
  }
  if (!problems.empty()) {
    for (const auto& p : problems) engine::Log::Error("user record: " + p);
    // This must happen before the next Save, which overwrites the text under kPrefKey.
    KeepUnreadable(text);
  }
  data_ = data ? std::move(data) : std::make_unique<UserData>();
}

void UserDataManager::Save() {
  UserData& d = Data();
  d.SaveDateTime = DateTime::Now();
  engine::Prefs::SetString(kPrefKey, d.ToJson().dump());
  if (!engine::Prefs::Save()) engine::Log::Error("the user record could not be written to " + engine::Prefs::file().string());
  if (CloudUserDataManager* cloud = CloudUserDataManager::Instance()) cloud->Save();
}

std::string UserDataManager::ToJson() const { return Data().ToJson().dump(); }

bool UserDataManager::LoadFromJson(std::string_view json) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json, nullptr, false);
  std::vector<std::string> problems;
  std::unique_ptr<UserData> data;
  if (!doc.is_discarded()) data = UserData::FromJson(doc, &problems);
  // Stricter than Load: a record with even one problem is refused, so live data is not replaced by
  // a partly read one.
  if (!data || !problems.empty()) {
    engine::Log::Error("LoadFromJson: the text is not a readable user record; nothing changed");
    return false;
  }
  Data().SetData(*data);
  return true;
}

bool UserDataManager::PossiblePlayLevel(int32_t level) const {
  if (level == 1) return true;
  // Without this test, level - 1 would overflow, which is undefined for signed integers.
  if (level == std::numeric_limits<int32_t>::min()) return false;
  auto item = GetLevel(level - 1);
  return item && item->star_point > 0;
}

int32_t UserDataManager::GetLastLevel() const { return Data().GID.Value(); }

std::shared_ptr<USER_GAME_ITEM> UserDataManager::GetLevel(int32_t level) const {
  const auto* item = Data().UserGame.Find(level);
  return item ? *item : nullptr;
}

void UserDataManager::IncHoney(int32_t qty) {
  // Adding in 64 bits keeps the sum exact before the clamp: 2147483600 plus 100 gives 2147483700,
  // stored as 2147483647.
  int64_t sum = static_cast<int64_t>(Data().Honey.Value()) + qty;
  if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
  Data().Honey = static_cast<int32_t>(sum);
  Save();
}

bool UserDataManager::IsRateMe() const { return Data().RateMe.Value(); }

void UserDataManager::SetRate() {
  Data().RateMe = true;
  Save();
}

void UserDataManager::SetLastLevel(int32_t level) {
  UserData& d = Data();
  d.GID = level;
  // Results above the new level go too; with a level below 1 the loop adds nothing and no results
  // remain.
  d.UserGame.Clear();
  for (int32_t i = 1; i <= level; ++i) {
    auto item = std::make_shared<USER_GAME_ITEM>();
    item->star_point = 3;
    d.UserGame.Set(i, std::move(item));
  }
  Save();
}

}  // namespace Tarvello::LocalData
