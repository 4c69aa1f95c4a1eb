/*
 * Checks how LocalDataManager fills its static table caches from sealed files and keeps per-user
 * values in the save file. Tables are packaged into a temporary resource root; creating the
 * manager copies five of them to the data folder and reads the price table, and the Load calls
 * decrypt the others on first demand. Stage rows come from JSON resources and need no manager
 * object. Paths, password, save file and caches are global, so the fixture sets them before a test
 * and resets them after it. The last test drops part of that setup to read the game's own packaged
 * tables.
 */
#include "data/LocalDataManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LocalDataTestSupport.h"
#include "data/BuildSettings.h"
#include "data/DefineKey.h"
#include "data/NumberText.h"
#include "data/ProtoBufManager.h"
#include "data/SaveFile.h"
#include "data/StaticSet.h"
#include "data/TableEnvelope.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/World.h"

using namespace Tarvello::LocalData;
using localdata_test::ReadFile;
using localdata_test::TempDir;
using localdata_test::WriteFile;
namespace fs = std::filesystem;

namespace {

// SetUp hands this to ProtoBufManager and Envelope seals with it, so both sides must use the same
// text for a table to open.
constexpr const char* kPassword = "Xy7#kP!q2@Lm9&Zr";

// Builds a table with a single row under `key`. The first entry of the row's field list must be an
// int field, because the key is written through its intField member pointer.
template <class Table>
Table OneRowTable(int32_t key) {
  Table t;
  auto& dic = t.*Table::DicMember();
  // The dictionary is an optional that starts unset, so it has to exist before Add can be called
  // through it.
  dic.emplace();
  typename Table::Row row;
  // The row carries the key too: OneRowTable<SPEC_ITEM>(7) gives dictionary key 7 and a row whose
  // first field is 7.
  row.*(Table::Row::Fields()[0].intField) = key;
  dic->Add(key, row);
  return t;
}

// Gives the text of a packaged file in two steps: the table becomes model bytes, then the bytes
// are sealed with kPassword. Both results are dereferenced at once, so the table passed in must be
// one that serializes.
template <class T>
std::string Envelope(const T& table) {
  return *TableEnvelope::Seal(*ProtoBufManager::Model().Serialize(table), kPassword);
}

// A data folder, a resource root and a save file of its own; the manager is created on a plain world.
class LocalDataManagerFixture : public ::testing::Test {
 protected:
  // Points the global settings at this fixture's own folders and password. Clearing the caches
  // matters because the tables are static and could still hold those of an earlier test.
  void SetUp() override {
    engine::Log::SetStderr(false);
    engine::Paths::SetDataDir(data_.path());
    engine::Resources::SetRoots({res_.path()});
    ProtoBufManager::SetPassword(kPassword);
    SaveFile::Open(data_ / "savefile.json");
    // With a key set, the save file stores its values encrypted; the daily reward test looks into
    // the raw file to confirm it.
    SaveFile::SetEncryptionKey("test-save-key");
    LocalDataManager::ClearCaches();
  }
  // Also resets what single tests change themselves, such as the log switch. These settings
  // outlive the fixture object, while its temporary folders are deleted with it.
  void TearDown() override {
    LocalDataManager::ClearCaches();
    SaveFile::Close();
    SaveFile::ClearEncryptionKey();
    ProtoBufManager::ClearPassword();
    BuildSettings::Reset();
    engine::Resources::Reset();
    engine::Paths::Reset();
    StaticSet::IS_LOG_LOCALDATA = false;
    engine::Log::SetStderr(true);
  }

  // Writing under a name used before replaces that file, which is how tests damage a package and
  // later repair it.
  void Package(std::string_view name, std::string_view text) {
    WriteFile(res_ / ("LocalData/" + std::string(name)), text);
  }
  // Each table gets a different key, so finding a key also tells which table was read.
  void PackageAll() {
    Package(DefineKey::FileName_SPEC_ITEM, Envelope(OneRowTable<SPEC_ITEM>(7)));
    Package(DefineKey::FileName_SPEC_HONEY_PRICE, Envelope(OneRowTable<SPEC_HONEY_PRICE>(1)));
    Package(DefineKey::FileName_SPEC_OPTION, Envelope(OneRowTable<SPEC_OPTION>(2)));
    Package(DefineKey::FileName_SPEC_DAILY_REWARD, Envelope(OneRowTable<SPEC_DAILY_REWARD>(3)));
    Package(DefineKey::FileName_SPEC_PACKAGE_ITEM_M, Envelope(OneRowTable<SPEC_PACKAGE_ITEM_M>(4)));
    Package(DefineKey::FileName_SPEC_ITEM_PRICE_M, Envelope(OneRowTable<SPEC_ITEM_PRICE_M>(101)));
  }
  // Tests check the copies and the price table right after this returns, so the manager's start-up
  // work has to be done within AddComponent. A further call in the same test adds another manager
  // and starts the caches afresh.
  LocalDataManager& Create() {
    engine::GameObject& obj = world_->CreateObject("LocalDataManager");
    return obj.AddComponent<LocalDataManager>();
  }
  fs::path DataFile(std::string_view name) const { return data_ / name; }

  // Members are destroyed in reverse order, so the world and its manager go before the two folders
  // are removed.
  TempDir data_{"ldm-data"};
  TempDir res_{"ldm-res"};
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
};

// The tables that creation copies into the data folder. The price table is not among them, since
// it is read at creation but not copied.
const std::string_view kCopied[] = {DefineKey::FileName_SPEC_ITEM, DefineKey::FileName_SPEC_HONEY_PRICE,
                                    DefineKey::FileName_SPEC_OPTION, DefineKey::FileName_SPEC_DAILY_REWARD,
                                    DefineKey::FileName_SPEC_PACKAGE_ITEM_M};

}  // namespace

// Copying and reading are separate steps: five files arrive in the data folder byte for byte,
// while only the price table is opened.
TEST_F(LocalDataManagerFixture, CreationCopiesFiveTablesAndReadsThePriceTable) {
  PackageAll();
  // The counter may already be above zero from earlier tests, so only the difference counts. One
  // more decryption means that the five copies were made without opening them.
  int decrypted = ProtoBufManager::DecryptionCount();
  Create();
  for (auto name : kCopied) {
    ASSERT_TRUE(fs::exists(DataFile(name))) << name;
    EXPECT_EQ(ReadFile(DataFile(name)), ReadFile(res_ / ("LocalData/" + std::string(name)))) << name;
  }
  EXPECT_FALSE(fs::exists(DataFile(DefineKey::FileName_SPEC_ITEM_PRICE_M))) << "no copy of the price table";
  ASSERT_TRUE(LocalDataManager::mSPEC_ITEM_PRICE_M);
  EXPECT_NE(LocalDataManager::mSPEC_ITEM_PRICE_M->Find(101), nullptr);
  EXPECT_FALSE(LocalDataManager::mSPEC_ITEM) << "the other tables wait for their first demand";
  EXPECT_EQ(ProtoBufManager::DecryptionCount(), decrypted + 1);
}

TEST_F(LocalDataManagerFixture, EachTableIsReadFromItsOwnFile) {
  // The shipped file names, each holding a table whose only key tells them apart.
  Package("kvtZwgARem_", Envelope(OneRowTable<SPEC_ITEM>(11)));
  // File names are spelled out here instead of taken from DefineKey, so a changed or swapped
  // constant shows up as a missing or wrong table.
  Package("ggugRXLsJs_", Envelope(OneRowTable<SPEC_HONEY_PRICE>(12)));
  Package("iNArcPDLVX_", Envelope(OneRowTable<SPEC_OPTION>(13)));
  Package("fSzCCaWwuI", Envelope(OneRowTable<SPEC_DAILY_REWARD>(14)));
  Package("riCqFXiLSb", Envelope(OneRowTable<SPEC_PACKAGE_ITEM_M>(15)));
  Package("REQjHLZgKE", Envelope(OneRowTable<SPEC_ITEM_PRICE_M>(16)));
  Create();
  // A null table counts as not holding the key, so a failed load ends in a failed check and not in
  // a null dereference.
  auto holds = [](const auto& table, int32_t key) { return table && table->Find(key) != nullptr; };
  EXPECT_TRUE(holds(LocalDataManager::mSPEC_ITEM_PRICE_M, 16)) << "read at creation";
  EXPECT_TRUE(holds(LocalDataManager::Load_SPEC_ITEM(), 11));
  EXPECT_TRUE(holds(LocalDataManager::Load_SPEC_HONEY_PRICE(), 12));
  EXPECT_TRUE(holds(LocalDataManager::Load_SPEC_OPTION(), 13));
  EXPECT_TRUE(holds(LocalDataManager::Load_SPEC_DAILY_REWARD(), 14));
  EXPECT_TRUE(holds(LocalDataManager::Load_SPEC_PACKAGE_ITEM_M(), 15));
  for (const char* copied : {"kvtZwgARem_", "ggugRXLsJs_", "iNArcPDLVX_", "fSzCCaWwuI", "riCqFXiLSb"})
    EXPECT_TRUE(fs::exists(DataFile(copied))) << copied;
}

// Tries the size limit from both sides: copies of 9 and 0 bytes are replaced, while one of 10
// bytes stays even though its content is no table.
TEST_F(LocalDataManagerFixture, CopiesOfNineBytesOrFewerAreReplacedLongerOnesKept) {
  PackageAll();
  WriteFile(DataFile(DefineKey::FileName_SPEC_ITEM), "123456789");
  WriteFile(DataFile(DefineKey::FileName_SPEC_OPTION), "1234567890");
  WriteFile(DataFile(DefineKey::FileName_SPEC_DAILY_REWARD), "");
  // PackageAll has just written this package; removing it leaves creation without a source for the
  // three-byte copy below.
  fs::remove(res_ / ("LocalData/" + std::string(DefineKey::FileName_SPEC_HONEY_PRICE)));
  WriteFile(DataFile(DefineKey::FileName_SPEC_HONEY_PRICE), "old");
  Create();
  EXPECT_EQ(ReadFile(DataFile(DefineKey::FileName_SPEC_ITEM)),
            ReadFile(res_ / ("LocalData/" + std::string(DefineKey::FileName_SPEC_ITEM))));
  EXPECT_EQ(ReadFile(DataFile(DefineKey::FileName_SPEC_OPTION)), "1234567890");
  EXPECT_GT(ReadFile(DataFile(DefineKey::FileName_SPEC_DAILY_REWARD)).size(), 9u);
  EXPECT_EQ(ReadFile(DataFile(DefineKey::FileName_SPEC_HONEY_PRICE)), "old") << "nothing packaged: left alone";
}

TEST_F(LocalDataManagerFixture, EachTableIsDecryptedOncePerCreation) {
  PackageAll();
  Create();
  // Taken after creation, so the price table's decryption is already included.
  int before = ProtoBufManager::DecryptionCount();
  auto first = LocalDataManager::Load_SPEC_ITEM();
  auto second = LocalDataManager::Load_SPEC_ITEM();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second) << "the same table object";
  EXPECT_EQ(ProtoBufManager::DecryptionCount(), before + 1);
  // The first round may decrypt, the second must be served from the cache. Together with SPEC_ITEM
  // above that makes five: item, option, honey price, daily reward and package item.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(LocalDataManager::Load_SPEC_OPTION());
    EXPECT_TRUE(LocalDataManager::Load_SPEC_HONEY_PRICE());
    EXPECT_TRUE(LocalDataManager::Load_SPEC_DAILY_REWARD());
    EXPECT_TRUE(LocalDataManager::Load_SPEC_PACKAGE_ITEM_M());
    EXPECT_TRUE(LocalDataManager::Load_SPEC_ITEM_PRICE_M());
  }
  EXPECT_EQ(ProtoBufManager::DecryptionCount(), before + 5) << "the price table was read at creation";

  // A second creation clears the caches; a holder of the old table keeps it.
  Create();
  EXPECT_FALSE(LocalDataManager::mSPEC_ITEM);
  auto again = LocalDataManager::Load_SPEC_ITEM();
  ASSERT_TRUE(again);
  // As `first` still holds the old table, its address cannot be reused, so a different pointer
  // proves that a new table was built. The content is equal because the package did not change.
  EXPECT_NE(again, first);
  EXPECT_TRUE(*again == *first);
}

// A failed load leaves the cache pointer null and is not remembered, so each later demand tries
// the file again.
TEST_F(LocalDataManagerFixture, AnUnreadableTableIsLoggedAndTriedAgainOnTheNextDemand) {
  PackageAll();
  Package(DefineKey::FileName_SPEC_ITEM_PRICE_M, "damaged!");
  // Without its first four characters the text no longer opens as an envelope.
  Package(DefineKey::FileName_SPEC_ITEM, Envelope(OneRowTable<SPEC_ITEM>(7)).substr(4));
  engine::LogCapture log;
  Create();  // does not end the program
  EXPECT_FALSE(LocalDataManager::mSPEC_ITEM_PRICE_M);
  EXPECT_TRUE(log.Contains("SPEC_ITEM_PRICE_M"));
  EXPECT_FALSE(LocalDataManager::Load_SPEC_ITEM());
  EXPECT_FALSE(LocalDataManager::Load_SPEC_ITEM_PRICE_M());
  // One error comes from reading the price table at creation and one from each of the two Load
  // calls above.
  EXPECT_EQ(log.CountErrors(), 3);
  EXPECT_FALSE(log.Contains(kPassword));

  // Only the packages are rewritten and no manager is created again, so the next Load calls must
  // go back to the files on their own.
  Package(DefineKey::FileName_SPEC_ITEM_PRICE_M, Envelope(OneRowTable<SPEC_ITEM_PRICE_M>(101)));
  Package(DefineKey::FileName_SPEC_ITEM, Envelope(OneRowTable<SPEC_ITEM>(7)));
  ASSERT_TRUE(LocalDataManager::Load_SPEC_ITEM_PRICE_M());
  ASSERT_TRUE(LocalDataManager::Load_SPEC_ITEM());
  EXPECT_NE(LocalDataManager::Load_SPEC_ITEM()->Find(7), nullptr);
}

// Nothing is packaged and no manager exists here, so the saved table is the only possible source
// for both the cache and the file.
TEST_F(LocalDataManagerFixture, SavedTablesGoToTheCacheAndTheDataFolder) {
  SPEC_OPTION options = OneRowTable<SPEC_OPTION>(9);
  ASSERT_TRUE(LocalDataManager::Save_SPEC_OPTION(options));
  EXPECT_TRUE(*LocalDataManager::Load_SPEC_OPTION() == options);
  // Opens the written file directly, past the cache, to show that it was sealed with the current
  // password.
  auto back = ProtoBufManager::DeserializeProtoObject_Data<SPEC_OPTION>(ReadFile(DataFile(DefineKey::FileName_SPEC_OPTION)));
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == options);
}

TEST_F(LocalDataManagerFixture, StageRowsComeFromTheStageResources) {
  // Covers texts, numbers and null. The names pos_x, pos_y and other_tool are no fields of the
  // row, and even the boolean among them must not stop the read.
  WriteFile(res_ / "MapData/map_4",
            R"({"gid":"4","balls":25,"star_point_1":"1000","controller":4,"pot_count":"2,10",
                "map_data":"x","pos_x":"1.5","pos_y":2,"other_tool":true,"bgm_bid":null})");
  WriteFile(res_ / "MapData/map_5", R"({"gid":5,"star_point_2":1500.5})");
  // Three malformed stages: a list in place of an object, a gid that is no number, and a list in a
  // text field.
  WriteFile(res_ / "MapData/map_6", "[1,2]");
  WriteFile(res_ / "MapData/map_7", R"({"gid":"seven"})");
  WriteFile(res_ / "MapData/map_8", R"({"controller":[4]})");

  const SPEC_GAME_MAP_M_ITEM* row = LocalDataManager::GetMapSpec(4);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->gid, 4);
  EXPECT_EQ(row->controller, std::optional<std::string>("4"));
  EXPECT_EQ(row->balls, std::optional<std::string>("25"));
  EXPECT_EQ(row->pot_count, std::optional<std::string>("2,10"));
  // A null value and a name that is absent from the JSON both leave the field unset.
  EXPECT_FALSE(row->bgm_bid.has_value());
  EXPECT_FALSE(row->star_reward_1.has_value());
  // An equal pointer shows that the stored row was returned and the file was not parsed into a new
  // one.
  EXPECT_EQ(LocalDataManager::GetMapSpec(4), row) << "cached";
  ASSERT_NE(LocalDataManager::GetMapSpec(5), nullptr);
  EXPECT_EQ(LocalDataManager::GetMapSpec(5)->star_point_2, std::optional<std::string>("1500.5"));

  engine::LogCapture log;
  for (int level : {3, 6, 7, 8}) EXPECT_EQ(LocalDataManager::GetMapSpec(level), nullptr) << level;
  EXPECT_EQ(log.CountErrors(), 3) << "a missing stage is not an error; malformed ones are";
  // The two entries are levels 4 and 5. Because a miss is not stored, level 3 can be found below
  // as soon as its file exists.
  EXPECT_EQ(LocalDataManager::_dictMap.size(), 2u) << "nothing cached for them";
  WriteFile(res_ / "MapData/map_3", R"({"gid":3})");
  EXPECT_NE(LocalDataManager::GetMapSpec(3), nullptr) << "looked up again";
}

// The id is taken over when a manager is created: 0 without a saved value, and 77 for the manager
// made after SaveInt.
TEST_F(LocalDataManagerFixture, UserIdComesFromTheSaveFile) {
  PackageAll();
  EXPECT_EQ(Create().UserID, 0);
  ASSERT_TRUE(SaveFile::SaveInt("UserID", 77));
  LocalDataManager& m = Create();
  EXPECT_EQ(m.UserID, 77);
  // The key is a fixed prefix followed by the user id, so each user has a separate record.
  EXPECT_EQ(m.DailyRewardKey(), "cAffDuUWPP77");
}

// With nothing stored under the key, loading logs that, returns a default record and saves it. A
// later load must return what was saved last and not the default.
TEST_F(LocalDataManagerFixture, TheDailyRewardIsReadUnderTheKeyItIsWrittenUnder) {
  PackageAll();
  LocalDataManager& m = Create();
  EXPECT_EQ(m.DailyRewardKey(), "cAffDuUWPP0");
  engine::LogCapture log;
  USER_DAILY_REWARD fresh = m.Load_USER_DAILY_REWARD();
  EXPECT_TRUE((fresh == USER_DAILY_REWARD{"1", "1"}));
  EXPECT_TRUE(log.Contains("daily reward data is null"));
  EXPECT_TRUE(SaveFile::HasKey("cAffDuUWPP0")) << "the new record is saved";

  ASSERT_TRUE(m.Save_USER_DAILY_REWARD(USER_DAILY_REWARD{"4", "0"}));
  // Looks for a field name of the record in the raw file; finding it would mean the JSON was
  // stored as plain text.
  EXPECT_EQ(ReadFile(data_ / "savefile.json").find("\"days\""), std::string::npos) << "stored encrypted";
  // The message of the first load is still captured and would otherwise make the check below fail.
  log.Clear();
  EXPECT_TRUE((m.Load_USER_DAILY_REWARD() == USER_DAILY_REWARD{"4", "0"}));
  EXPECT_FALSE(log.Contains("daily reward data is null"));

  // Across a restart of the save file.
  SaveFile::Close();
  // The record now has to come back from the file. The encryption key is not set again, so it must
  // outlast Close.
  SaveFile::Open(data_ / "savefile.json");
  EXPECT_TRUE((m.Load_USER_DAILY_REWARD() == USER_DAILY_REWARD{"4", "0"}));
}

// The capture collects both passes, so the checks for missing lines have to come before the switch
// is turned on.
TEST_F(LocalDataManagerFixture, LogsItsStepsOnlyWithTheLocalDataSwitch) {
  PackageAll();
  engine::LogCapture log;
  LocalDataManager& m = Create();
  m.Save_USER_DAILY_REWARD(USER_DAILY_REWARD{"2", "1"});
  EXPECT_FALSE(log.Contains("InitData"));
  EXPECT_FALSE(log.Contains("Save_USER_DAILY_REWARD"));
  StaticSet::IS_LOG_LOCALDATA = true;
  LocalDataManager& n = Create();
  n.Save_USER_DAILY_REWARD(USER_DAILY_REWARD{"2", "1"});
  EXPECT_TRUE(log.Contains("InitData"));
  EXPECT_TRUE(log.Contains(" Save_USER_DAILY_REWARD // "));
}

TEST_F(LocalDataManagerFixture, FindInstanceFindsTheManagerObject) {
  PackageAll();
  EXPECT_EQ(LocalDataManager::FindInstance(), nullptr);
  // An unrelated object made before the manager's, so returning just the first object would not
  // pass.
  world_->CreateObject("Other");
  LocalDataManager& m = Create();
  EXPECT_EQ(LocalDataManager::FindInstance(), &m);
}

// The packaged tables of the game: they load with the build's password and hold what the game reads.
TEST_F(LocalDataManagerFixture, PackagedTablesLoadAndSuitTheTutorials) {
  // Goes back to the default resource roots, password and build settings. The data folder and the
  // save file stay the temporary ones, so the copies made at creation land there.
  engine::Resources::Reset();
  ProtoBufManager::ClearPassword();
  BuildSettings::Reset();
  engine::LogCapture log;
  Create();
  auto items = LocalDataManager::Load_SPEC_ITEM();
  auto prices = LocalDataManager::Load_SPEC_ITEM_PRICE_M();
  auto options = LocalDataManager::Load_SPEC_OPTION();
  ASSERT_TRUE(items && prices && options);
  auto honey = LocalDataManager::Load_SPEC_HONEY_PRICE();
  auto daily = LocalDataManager::Load_SPEC_DAILY_REWARD();
  auto packages = LocalDataManager::Load_SPEC_PACKAGE_ITEM_M();
  ASSERT_TRUE(honey && daily && packages);
  EXPECT_TRUE(honey->SPEC_HONEY_PRICE_Dic && !honey->SPEC_HONEY_PRICE_Dic->empty());
  EXPECT_TRUE(daily->SPEC_DAILY_REWARD_ITEM_Dic && !daily->SPEC_DAILY_REWARD_ITEM_Dic->empty());
  EXPECT_TRUE(packages->SSPEC_PACKAGE_ITEM_M_Dic && !packages->SSPEC_PACKAGE_ITEM_M_Dic->empty());
  // The capture began before Create, so this covers the price table's read at creation as well as
  // the loads.
  EXPECT_EQ(log.CountErrors(), 0);
  for (auto name : kCopied) EXPECT_TRUE(fs::exists(DataFile(name))) << name;

  // Gives no value for an unset text or one that is no int; value_or(0) at the callers then fails
  // their greater-than-zero checks.
  auto number = [](const Text& t) { return t ? NumberText::TryInt(*t) : std::nullopt; };
  // Lives offers 1 to 3, and the five-more-bubbles price.
  for (int id : {1, 2, 3, 11}) {
    const SPEC_ITEM_ITEM* row = items->Find(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_GT(number(row->normal_price).value_or(0), 0) << id;
  }
  // Each tutorial hands out its booster on its level and waits for its use, so the booster must be
  // unlocked at that level's start (before the tutorial's seen flag is set): the rainbow from one level
  // below its unlock level, the others from their unlock level. It is still locked one level earlier,
  // so the tutorial is where the player meets it.
  struct Tutorial {
    int level;
    int booster;
    bool rainbowRule;
  } tutorials[] = {{6, 9, true}, {8, 10, false}, {12, 7, false}, {22, 8, false}, {26, 13, false}};
  for (auto t : tutorials) {
    const SPEC_ITEM_ITEM* row = items->Find(t.booster);
    ASSERT_NE(row, nullptr) << t.booster;
    auto unlock = number(row->unlock_level);
    // Must stop here when there is no number, because the lambda below dereferences `unlock`.
    ASSERT_TRUE(unlock) << t.booster;
    // The two checks that follow leave only one possible value. For booster 9 on level 6 the
    // rainbow rule needs unlock_level 7: 6 >= 6 holds and 5 >= 6 does not. For booster 10 on level
    // 8 it must be 8.
    auto unlocked = [&](int level) { return level >= (t.rainbowRule ? *unlock - 1 : *unlock); };
    EXPECT_TRUE(unlocked(t.level)) << "booster " << t.booster << " on tutorial level " << t.level;
    EXPECT_FALSE(unlocked(t.level - 1)) << "booster " << t.booster << " before its tutorial";
    // Three offers in its price group, in table order, with prices and counts.
    ASSERT_TRUE(row->p_grp && *row->p_grp != "0");
    // Offers belong to a booster by equal p_grp texts. The group had to be set first, because two
    // unset optionals compare equal and would match offers without a group.
    int offers = 0;
    for (const auto& e : *prices->SPEC_ITEM_PRICE_M_Dic)
      if (e.value && e.value->p_grp == row->p_grp) {
        ++offers;
        for (const Text* f : {&e.value->normal_price, &e.value->normal_cnt, &e.value->sale_price, &e.value->sale_cnt})
          EXPECT_GT(number(*f).value_or(0), 0) << "offer " << e.key;
      }
    EXPECT_EQ(offers, 3) << "booster " << t.booster;
    EXPECT_TRUE(row->onsale.has_value());
  }
  // Options of the world map.
  std::map<std::string, std::string> byKey;
  // Entries lacking a row, a key or a value are skipped. Reading a missing option through
  // operator[] then gives an empty text.
  for (const auto& e : *options->SPEC_OPTION_Dic)
    if (e.value && e.value->key && e.value->value) byKey[*e.value->key] = *e.value->value;
  EXPECT_FALSE(byKey["NOTICE_TEXT"].empty());
  EXPECT_GT(NumberText::TryInt(byKey["MAX_LEVEL"]).value_or(0), 0);
  EXPECT_GT(NumberText::TryInt(byKey["BONUS_TERM"]).value_or(0), 0);
}
