/*
 * Serves the game's data tables, stage rows and daily reward record, keeping tables and stage rows
 * in memory once read. On Awake it reads the user id, then empties the table caches and puts
 * packaged tables into the data folder where no usable copy exists. A Load method fills its cache
 * on first use, and a Save method replaces the cache and writes the file. Stage rows come straight
 * from packaged resources, while the daily reward goes through SaveFile under a key that contains
 * the user id.
 */
#include "data/LocalDataManager.h"

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DefineKey.h"
#include "data/LocalDataJson.h"
#include "data/ProtoBufManager.h"
#include "data/SaveFile.h"
#include "data/StaticSet.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace Tarvello::LocalData {
namespace {

namespace fs = std::filesystem;

// Copies the packaged table file into the data folder unless a copy of more than 9 bytes is there.
void CopyPackagedTable(std::string_view fileName) {
  fs::path file = engine::Paths::persistentDataPath() / std::string(fileName);
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) {
    auto size = fs::file_size(file, ec);
    // A copy of 10 bytes or more is kept, so saved changes survive a restart; a shorter file, or
    // one whose size cannot be read, is replaced.
    if (!ec && size > 9) return;
  }
  auto text = engine::Resources::LoadText("LocalData/" + std::string(fileName));
  if (!text) return;  // nothing packaged: the data folder stays as it is
  if (!engine::WriteFileAtomic(file, *text))
    engine::Log::Error("local data: cannot copy table file " + std::string(fileName) + " into the data folder");
}

// Gives the cached table or reads it from its file. A failure is logged and not remembered, so the
// next call tries again; callers must be ready for nullptr.
template <class T>
std::shared_ptr<const T> LoadTable(std::shared_ptr<const T>& cache, std::string_view fileName, const char* table) {
  if (cache) return cache;
  auto read = ProtoBufManager::DeserializeProtoObject<T>(fileName);
  if (!read) {
    engine::Log::Error(std::string("local data: table ") + table + " (" + std::string(fileName) +
                       ") cannot be read: " + read.error().message);
    return nullptr;
  }
  cache = std::make_shared<const T>(std::move(read.value()));
  return cache;
}

template <class T>
bool SaveTable(std::shared_ptr<const T>& cache, const T& minfo, std::string_view fileName, const char* table) {
  // The cache changes before the write, so after a false return the game still sees the new table
  // in memory although the file was not written.
  cache = std::make_shared<const T>(minfo);
  auto written = ProtoBufManager::SerializeProtoObject(fileName, minfo);
  if (!written) {
    engine::Log::Error(std::string("local data: table ") + table + " cannot be written: " + written.error().message);
    return false;
  }
  return true;
}

// Accepts numbers as well as strings: 3 becomes "3". A missing or null field stays unset, while
// any other kind, such as true, refuses the whole record and makes the caller start afresh.
std::optional<USER_DAILY_REWARD> ParseDailyReward(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  USER_DAILY_REWARD out;
  for (auto [name, field] : {std::pair{"days", &USER_DAILY_REWARD::days}, std::pair{"r_get", &USER_DAILY_REWARD::r_get}}) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) continue;
    if (it->is_string())
      out.*field = it->get<std::string>();
    else if (it->is_number())
      out.*field = it->dump();
    else
      return std::nullopt;
  }
  return out;
}

// Shared by the load and save of the daily reward, so that both sides use the same option.
constexpr SaveFile::Options kEncrypted{true};

}  // namespace

// Looks the object up on every call and keeps no pointer, so the result follows the current world.
// It is nullptr without a world, without the named object, or when that object lacks this
// component.
LocalDataManager* LocalDataManager::FindInstance() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  engine::GameObject* obj = world->Find(kObjectName);
  return obj ? obj->GetComponent<LocalDataManager>() : nullptr;
}

void LocalDataManager::Awake() {
  SetLocalUserID();
  InitData();
}

// No saved id means user 0, and DailyRewardKey then builds its key from that number.
void LocalDataManager::SetLocalUserID() { UserID = SaveFile::LoadInt("UserID").value_or(0); }

void LocalDataManager::InitData() {
  if (StaticSet::IS_LOG_LOCALDATA) engine::Log::Info("InitData");
  CheckFirst_SPEC_ITEM();
  CheckFirst_SPEC_HONEY_PRICE();
  CheckFirst_SPEC_OPTION();
  CheckFirst_SPEC_DAILY_REWARD();
  CheckFirst_SPEC_PACKAGE_ITEM_M();
  CheckFirst_SPEC_ITEM_PRICE_M();
}

// Drops the cached table first, so the next Load reads the file as it stands after the copy step.
void LocalDataManager::CheckFirst_SPEC_ITEM() {
  mSPEC_ITEM.reset();
  CopyPackagedTable(DefineKey::FileName_SPEC_ITEM);
}
void LocalDataManager::CheckFirst_SPEC_HONEY_PRICE() {
  mSPEC_HONEY_PRICE.reset();
  CopyPackagedTable(DefineKey::FileName_SPEC_HONEY_PRICE);
}
void LocalDataManager::CheckFirst_SPEC_OPTION() {
  mSPEC_OPTION.reset();
  CopyPackagedTable(DefineKey::FileName_SPEC_OPTION);
}
void LocalDataManager::CheckFirst_SPEC_DAILY_REWARD() {
  mSPEC_DAILY_REWARD.reset();
  CopyPackagedTable(DefineKey::FileName_SPEC_DAILY_REWARD);
}
void LocalDataManager::CheckFirst_SPEC_PACKAGE_ITEM_M() {
  mSPEC_PACKAGE_ITEM_M.reset();
  CopyPackagedTable(DefineKey::FileName_SPEC_PACKAGE_ITEM_M);
}
// Differs from the other CheckFirst methods: it makes no copy of a packaged file and reads the
// table at once instead of on first use.
void LocalDataManager::CheckFirst_SPEC_ITEM_PRICE_M() {
  mSPEC_ITEM_PRICE_M.reset();
  // A failure is logged and leaves the cache empty; Load_SPEC_ITEM_PRICE_M tries again later.
  LoadTable(mSPEC_ITEM_PRICE_M, DefineKey::FileName_SPEC_ITEM_PRICE_M, "SPEC_ITEM_PRICE_M");
}

// The result shares ownership, so a caller's table stays valid and unchanged after a later save or
// ClearCaches; call again to see the new one.
std::shared_ptr<const SPEC_ITEM> LocalDataManager::Load_SPEC_ITEM() {
  return LoadTable(mSPEC_ITEM, DefineKey::FileName_SPEC_ITEM, "SPEC_ITEM");
}
std::shared_ptr<const SPEC_OPTION> LocalDataManager::Load_SPEC_OPTION() {
  return LoadTable(mSPEC_OPTION, DefineKey::FileName_SPEC_OPTION, "SPEC_OPTION");
}
std::shared_ptr<const SPEC_HONEY_PRICE> LocalDataManager::Load_SPEC_HONEY_PRICE() {
  return LoadTable(mSPEC_HONEY_PRICE, DefineKey::FileName_SPEC_HONEY_PRICE, "SPEC_HONEY_PRICE");
}
std::shared_ptr<const SPEC_DAILY_REWARD> LocalDataManager::Load_SPEC_DAILY_REWARD() {
  return LoadTable(mSPEC_DAILY_REWARD, DefineKey::FileName_SPEC_DAILY_REWARD, "SPEC_DAILY_REWARD");
}
std::shared_ptr<const SPEC_PACKAGE_ITEM_M> LocalDataManager::Load_SPEC_PACKAGE_ITEM_M() {
  return LoadTable(mSPEC_PACKAGE_ITEM_M, DefineKey::FileName_SPEC_PACKAGE_ITEM_M, "SPEC_PACKAGE_ITEM_M");
}
std::shared_ptr<const SPEC_ITEM_PRICE_M> LocalDataManager::Load_SPEC_ITEM_PRICE_M() {
  return LoadTable(mSPEC_ITEM_PRICE_M, DefineKey::FileName_SPEC_ITEM_PRICE_M, "SPEC_ITEM_PRICE_M");
}

bool LocalDataManager::Save_SPEC_ITEM(const SPEC_ITEM& minfo) {
  return SaveTable(mSPEC_ITEM, minfo, DefineKey::FileName_SPEC_ITEM, "SPEC_ITEM");
}
bool LocalDataManager::Save_SPEC_OPTION(const SPEC_OPTION& minfo) {
  return SaveTable(mSPEC_OPTION, minfo, DefineKey::FileName_SPEC_OPTION, "SPEC_OPTION");
}
bool LocalDataManager::Save_SPEC_HONEY_PRICE(const SPEC_HONEY_PRICE& minfo) {
  return SaveTable(mSPEC_HONEY_PRICE, minfo, DefineKey::FileName_SPEC_HONEY_PRICE, "SPEC_HONEY_PRICE");
}
bool LocalDataManager::Save_SPEC_DAILY_REWARD(const SPEC_DAILY_REWARD& minfo) {
  return SaveTable(mSPEC_DAILY_REWARD, minfo, DefineKey::FileName_SPEC_DAILY_REWARD, "SPEC_DAILY_REWARD");
}
bool LocalDataManager::Save_SPEC_PACKAGE_ITEM_M(const SPEC_PACKAGE_ITEM_M& minfo) {
  return SaveTable(mSPEC_PACKAGE_ITEM_M, minfo, DefineKey::FileName_SPEC_PACKAGE_ITEM_M, "SPEC_PACKAGE_ITEM_M");
}
bool LocalDataManager::Save_SPEC_ITEM_PRICE_M(const SPEC_ITEM_PRICE_M& minfo) {
  return SaveTable(mSPEC_ITEM_PRICE_M, minfo, DefineKey::FileName_SPEC_ITEM_PRICE_M, "SPEC_ITEM_PRICE_M");
}

// Rows are cached by level after the first good read. Level 12 is read from "MapData/map_12";
// failures are not cached, so each further call looks again.
const SPEC_GAME_MAP_M_ITEM* LocalDataManager::GetMapSpec(int32_t level) {
  if (auto it = _dictMap.find(level); it != _dictMap.end()) return &it->second;
  std::string path = "MapData/map_" + std::to_string(level);
  auto text = engine::Resources::LoadText(path);
  // A level without a record is an ordinary answer and is not logged, unlike a record that cannot
  // be read.
  if (!text) return nullptr;
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("local data: stage record " + path + " is not a JSON object");
    return nullptr;
  }
  auto row = RowFromJson<SPEC_GAME_MAP_M_ITEM>(doc, JsonRules::Lenient);
  if (!row) {
    engine::Log::Error("local data: stage record " + path + " is refused: " + row.error().message);
    return nullptr;
  }
  // The pointer leads into _dictMap, which owns the row, so it must not be used after ClearCaches.
  return &_dictMap.emplace(level, std::move(row.value())).first->second;
}

// Built anew on each call, so a changed UserID takes effect at once; user 7 gets the constant's
// text followed by "7".
std::string LocalDataManager::DailyRewardKey() const {
  return std::string(DefineKey::FileName_USER_DAILY_REWARD) + std::to_string(UserID);
}

USER_DAILY_REWARD LocalDataManager::Load_USER_DAILY_REWARD() {
  // Read with the same key and the same encryption option as Save_USER_DAILY_REWARD writes.
  if (auto text = SaveFile::LoadString(DailyRewardKey(), kEncrypted))
    if (auto record = ParseDailyReward(*text)) return *record;
  // Reached when nothing could be loaded or the text was refused. The starting record is saved at
  // once, so the next load normally finds it; the result of that save is not passed on.
  engine::Log::Info("daily reward data is null");
  USER_DAILY_REWARD fresh{"1", "1"};
  Save_USER_DAILY_REWARD(fresh);
  return fresh;
}

bool LocalDataManager::Save_USER_DAILY_REWARD(const USER_DAILY_REWARD& info) {
  if (StaticSet::IS_LOG_LOCALDATA) engine::Log::Info(" Save_USER_DAILY_REWARD // Tarvello.LocalData.USER_DAILY_REWARD");
  // Unset fields are written as null, which ParseDailyReward reads back as unset, so the record
  // survives the round trip.
  nlohmann::json doc = {{"days", info.days ? nlohmann::json(*info.days) : nlohmann::json(nullptr)},
                        {"r_get", info.r_get ? nlohmann::json(*info.r_get) : nlohmann::json(nullptr)}};
  return SaveFile::SaveString(DailyRewardKey(), doc.dump(), kEncrypted);
}

// Clears memory only: files in the data folder and UserID stay, and tables and stage rows are read
// again on demand.
void LocalDataManager::ClearCaches() {
  mSPEC_ITEM.reset();
  mSPEC_OPTION.reset();
  mSPEC_HONEY_PRICE.reset();
  mSPEC_DAILY_REWARD.reset();
  mSPEC_PACKAGE_ITEM_M.reset();
  mSPEC_ITEM_PRICE_M.reset();
  _dictMap.clear();
}

}  // namespace Tarvello::LocalData
