/*
 * Follows the player record from its stored JSON text through loading, changing and saving.
 * RuntimeInit reads the text under kPrefKey into the live record, which the tests change through
 * Data(), and Save writes it back stamped with the current time. Restart stands for a new run of
 * the game, so RuntimeInit has to be called again before the record is used. A text that can't be
 * read in full is kept under the backup key, and the parts that failed take their initial values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "RecordsTestSupport.h"
#include "data/UserDataManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

using Tarvello::LocalData::USER_GAME_ITEM;
using Tarvello::LocalData::UserData;
using Tarvello::LocalData::UserDataManager;

namespace {
// Asks for the instance on every call instead of keeping a reference, because Restart and
// ResetForTests drop the old record.
UserDataManager& Manager() { return *UserDataManager::Instance(); }

void StoreRecord(const std::string& text) { engine::Prefs::SetString(UserDataManager::kPrefKey, text); }
// The default text can't be mistaken for a stored record, so a failed comparison shows whether the
// key was missing.
std::string StoredRecord() { return engine::Prefs::GetString(UserDataManager::kPrefKey, "<none>"); }

// Puts a new item under the level, replacing one that is already there. It changes only the live
// record; nothing is stored until a save.
void AddResult(UserData& d, int level, int score, int stars) {
  auto item = std::make_shared<USER_GAME_ITEM>();
  item->gid = level;
  item->best_score = score;
  item->star_point = stars;
  d.UserGame.Set(level, item);
}
}  // namespace

TEST(UserDataManager, AFreshRecordHasTheInitialValues) {
  records_test::Sandbox box("user-defaults");
  // The empty text stands for no stored record at all, since the check below then skips storing;
  // "{}" is a record without fields. Both must load without an error or a backup.
  for (const char* stored : {"", "{}"}) {
    SCOPED_TRACE(stored);
    box.Restart();
    if (*stored) StoreRecord(stored);
    engine::LogCapture log;
    UserDataManager::RuntimeInit();
    const UserData& d = Manager().Data();
    EXPECT_EQ(d.Honey.Value(), 0);
    EXPECT_EQ(d.GID.Value(), 0);
    EXPECT_EQ(d.UserGame.Count(), 0u);
    EXPECT_EQ(d.ItemInfo.item_1.Value(), 2);
    EXPECT_EQ(d.ItemInfo.item_2.Value(), 2);
    EXPECT_EQ(d.ItemInfo.item_3.Value(), 2);
    EXPECT_EQ(d.ItemInfo.item_4.Value(), 1);
    EXPECT_EQ(d.ItemInfo.item_5.Value(), 2);
    EXPECT_EQ(d.AttenDateTime.Value(), DateTime::MinValue());
    EXPECT_EQ(d.SaveDateTime.Value(), DateTime::MinValue());
    EXPECT_FALSE(d.PurchaseNoads.Value());
    EXPECT_FALSE(d.RateMe.Value());
    EXPECT_EQ(log.CountErrors(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey(UserDataManager::kBackupKey));
  }
}

TEST(UserDataManager, SavesTheExactStoredForm) {
  records_test::Sandbox box("user-exact");
  // In this zone notation the sign is reversed: JST-9 is nine hours ahead of UTC, which gives the
  // +09:00 in the texts below.
  records_test::TimeZone zone("JST-9");
  UserDataManager::RuntimeInit();
  // The fraction counts units of 100 ns: 1,230,000 of them are 0.123 s, written as ".123".
  DateTime::SetNowForTests(DateTime::FromParts(2024, 3, 9, 14, 5, 7, 1'230'000, DateTime::Kind::Local));
  Manager().Save();
  // The text is compared whole, so the order of the fields and the lack of spaces are part of the
  // stored form. The untouched attendance date is written without an offset, unlike the save time.
  EXPECT_EQ(StoredRecord(),
            R"({"Honey":0,"GID":0,"UserGame":{},"ItemInfo":{"item_1":2,"item_2":2,"item_3":2,"item_4":1,"item_5":2},)"
            R"("AttenDateTime":"0001-01-01T00:00:00","PurchaseNoads":false,"RateMe":false,)"
            R"("SaveDateTime":"2024-03-09T14:05:07.123+09:00"})");

  UserData& d = Manager().Data();
  d.Honey = 150;
  d.GID = 2;
  AddResult(d, 1, 1200, 3);
  AddResult(d, 2, 800, 1);
  d.ItemInfo.item_4 = 0;
  d.AttenDateTime = DateTime::FromParts(2024, 3, 8, 0, 0, 0, 0, DateTime::Kind::Local);
  d.RateMe = true;
  // The clock is given in UTC this time: 23:59:59 on the 9th plus nine hours is 08:59:59 on the
  // 10th, so the saved date moves on a day.
  DateTime::SetNowForTests(DateTime::FromParts(2024, 3, 9, 23, 59, 59, 0, DateTime::Kind::Utc));
  Manager().Save();
  EXPECT_EQ(StoredRecord(),
            R"({"Honey":150,"GID":2,"UserGame":{"1":{"gid":1,"best_score":1200,"star_point":3},)"
            R"("2":{"gid":2,"best_score":800,"star_point":1}},)"
            R"("ItemInfo":{"item_1":2,"item_2":2,"item_3":2,"item_4":0,"item_5":2},)"
            R"("AttenDateTime":"2024-03-08T00:00:00+09:00","PurchaseNoads":false,"RateMe":true,)"
            R"("SaveDateTime":"2024-03-10T08:59:59+09:00"})")
      << "the save time is the local time with the device's offset";
}

TEST(UserDataManager, TheRecordSurvivesARestart) {
  records_test::Sandbox box("user-restart");
  UserDataManager::RuntimeInit();
  UserData& d = Manager().Data();
  d.Honey = 77;
  d.GID = 3;
  // Level 3 is added before level 1 and level 2 is left out, so the reload is tested on a gap and
  // on keys that were not added in ascending order.
  AddResult(d, 3, 4500, 2);
  AddResult(d, 1, 100, 1);
  d.ItemInfo.item_2 = 9;
  d.PurchaseNoads = true;
  d.AttenDateTime = DateTime::FromParts(2023, 12, 31, 22, 30, 0, 0, DateTime::Kind::Local);
  Manager().Save();
  // Text and date are copied out before the restart, because d refers to the record that the
  // restart drops.
  const std::string saved = Manager().ToJson();
  const DateTime atten = d.AttenDateTime.Value();

  box.Restart();  // a new run: the old record is gone, the preferences are read back from their file
  UserDataManager::RuntimeInit();
  const UserData& again = Manager().Data();
  EXPECT_EQ(again.Honey.Value(), 77);
  EXPECT_EQ(again.GID.Value(), 3);
  ASSERT_NE(Manager().GetLevel(3), nullptr);
  EXPECT_EQ(Manager().GetLevel(3)->best_score, 4500);
  EXPECT_EQ(Manager().GetLevel(3)->star_point, 2);
  EXPECT_EQ(Manager().GetLevel(1)->gid, 1);
  EXPECT_EQ(Manager().GetLevel(2), nullptr);
  EXPECT_EQ(again.ItemInfo.item_2.Value(), 9);
  EXPECT_TRUE(again.PurchaseNoads.Value());
  EXPECT_EQ(again.AttenDateTime.Value(), atten);
  EXPECT_EQ(Manager().ToJson(), saved) << "reading and writing again changes nothing";
}

TEST(UserDataManager, AStoredDateTimeKeepsItsKindThroughALoadAndASave) {
  records_test::Sandbox box("user-kind");
  records_test::TimeZone zone("UTC0");  // so that a local time at the minimum keeps the minimum ticks
  // The minimum ticks are those of the initial value: they are the ones a write would drop.
  for (const char* stored : {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00+00:00", "0001-01-01T00:00:00",
                             "2024-05-06T07:08:09.5Z"}) {
    SCOPED_TRACE(stored);
    box.Restart();
    StoreRecord(std::string(R"({"AttenDateTime":")") + stored + R"(","SaveDateTime":")" + stored + R"("})");
    UserDataManager::RuntimeInit();
    auto loaded = nlohmann::ordered_json::parse(Manager().ToJson());
    // The first three forms share the same ticks and differ only in kind: UTC writes Z, local
    // writes the offset, and the third writes neither. A setter that compared ticks alone would
    // take them for the value already held and lose the kind.
    EXPECT_EQ(loaded["AttenDateTime"], stored);
    EXPECT_EQ(loaded["SaveDateTime"], stored);
    Manager().Save();
    // Only the attendance date is compared here, because Save puts the current time into the other
    // one.
    EXPECT_EQ(nlohmann::ordered_json::parse(StoredRecord())["AttenDateTime"], stored) << "saved as it was stored";
  }
}

TEST(UserDataManager, ReadsStoredKeysPerField) {
  records_test::Sandbox box("user-read");
  // Level 1 comes twice, first without a score and then with 99, and the count stays at 2. The
  // unknown key is skipped without an error, and fields left out of a level read as 0.
  StoreRecord(R"({"Honey":5,"UserGame":{"1":{"gid":1,"star_point":2},"2":{"gid":2,"best_score":10},)"
              R"("1":{"gid":1,"best_score":99,"star_point":3}},"ItemInfo":{"item_1":7},"Unknown":[1,2],)"
              R"("SaveDateTime":"2024-01-02T03:04:05Z"})");
  engine::LogCapture log;
  UserDataManager::RuntimeInit();
  const UserData& d = Manager().Data();
  EXPECT_EQ(d.Honey.Value(), 5);
  EXPECT_EQ(d.UserGame.Count(), 2u);
  EXPECT_EQ(Manager().GetLevel(1)->best_score, 99) << "a level given twice keeps the later entry";
  EXPECT_EQ(Manager().GetLevel(2)->star_point, 0);
  EXPECT_EQ(d.ItemInfo.item_1.Value(), 7);
  EXPECT_EQ(d.ItemInfo.item_4.Value(), 1) << "a missing booster keeps its initial count";
  EXPECT_EQ(d.SaveDateTime.Value().kind(), DateTime::Kind::Utc);
  EXPECT_EQ(log.CountErrors(), 0);
}

TEST(UserDataManager, KeepsAnUnreadableRecordAndStartsFromTheInitialOne) {
  records_test::Sandbox box("user-corrupt");
  // The text breaks off inside the first level. Honey 120 stands complete in it, yet nothing is
  // salvaged from text that doesn't parse: the record starts at 0.
  const std::string broken = R"({"Honey":120,"GID":4,"UserGame":{"1":{"gid":1)";
  StoreRecord(broken);
  // The restart reads the preferences back from their file, so the broken text has to be written
  // there first.
  ASSERT_TRUE(engine::Prefs::Save());
  box.Restart();
  {
    engine::LogCapture log;
    UserDataManager::RuntimeInit();
    EXPECT_GE(log.CountErrors(), 1);
    EXPECT_TRUE(log.Contains(UserDataManager::kBackupKey));
  }
  EXPECT_EQ(Manager().Data().Honey.Value(), 0);
  EXPECT_EQ(engine::Prefs::GetString(UserDataManager::kBackupKey, ""), broken);

  // The backup is written out before anything can overwrite the record: a crash now loses nothing.
  Manager().Data().Honey = 3;
  // This save replaces the broken text under the main key. The restart then rereads the file, so
  // finding the backup afterwards proves that it reached the file and not just memory.
  Manager().Save();
  box.Restart();
  EXPECT_EQ(engine::Prefs::GetString(UserDataManager::kBackupKey, ""), broken);

  // A later, different unreadable record does not replace the first backup; the same one is kept once.
  StoreRecord("not json");
  // Drops the manager but not the preferences, so the next RuntimeInit meets the new text. It goes
  // under the "_2" key; the second pass finds it already kept there and adds no "_3".
  UserDataManager::ResetForTests();
  UserDataManager::RuntimeInit();
  StoreRecord("not json");
  UserDataManager::ResetForTests();
  UserDataManager::RuntimeInit();
  EXPECT_EQ(engine::Prefs::GetString(UserDataManager::kBackupKey, ""), broken);
  EXPECT_EQ(engine::Prefs::GetString(std::string(UserDataManager::kBackupKey) + "_2", ""), "not json");
  EXPECT_FALSE(engine::Prefs::HasKey(std::string(UserDataManager::kBackupKey) + "_3"));
}

TEST(UserDataManager, AFieldOfTheWrongKindFallsBackAloneAndIsKept) {
  struct Case {
    const char* record;
    int honey, gid, item3;
    size_t levels;
    bool noads;
  };
  // Each row expects the good fields to load and the bad one to take its initial value, such as 2
  // for item_3. 5.5 is not an integer and 3000000000 exceeds the 32-bit maximum. In the row with
  // three levels only level 1 counts, as "x" is no level number and level 3 has a text for its
  // score. A record that is an array gives initial values throughout.
  const Case cases[] = {
      {R"({"Honey":"lots","GID":5,"PurchaseNoads":true})", 0, 5, 2, 0, true},
      {R"({"Honey":7,"GID":5.5})", 7, 0, 2, 0, false},
      {R"({"Honey":7,"GID":3000000000})", 7, 0, 2, 0, false},
      {R"({"Honey":7,"PurchaseNoads":"yes"})", 7, 0, 2, 0, false},
      {R"({"Honey":7,"ItemInfo":{"item_3":"x","item_1":4}})", 7, 0, 2, 0, false},
      {R"({"Honey":7,"ItemInfo":[1,2,3]})", 7, 0, 2, 0, false},
      {R"({"Honey":7,"UserGame":{"1":{"gid":1,"star_point":3},"x":{"gid":2},"3":{"best_score":"a"}}})", 7, 0, 2,
       1, false},
      {R"({"Honey":7,"UserGame":[{"gid":1}]})", 7, 0, 2, 0, false},
      {R"({"Honey":7,"AttenDateTime":"yesterday"})", 7, 0, 2, 0, false},
      {R"({"Honey":null,"GID":2})", 0, 2, 2, 0, false},
      {R"([{"Honey":7}])", 0, 0, 2, 0, false},
  };
  records_test::Sandbox box("user-fields");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    box.Restart();
    // Without this the backup of the row before would still hold the first slot, and the check at
    // the end of the loop would find the wrong text.
    engine::Prefs::DeleteKey(UserDataManager::kBackupKey);
    StoreRecord(c.record);
    engine::LogCapture log;
    UserDataManager::RuntimeInit();
    const UserData& d = Manager().Data();
    EXPECT_EQ(d.Honey.Value(), c.honey);
    EXPECT_EQ(d.GID.Value(), c.gid);
    EXPECT_EQ(d.ItemInfo.item_3.Value(), c.item3);
    EXPECT_EQ(d.UserGame.Count(), c.levels);
    EXPECT_EQ(d.PurchaseNoads.Value(), c.noads);
    EXPECT_GE(log.CountErrors(), 1);
    // The whole original text is kept even when a single field failed, so the value that was
    // replaced can still be looked up.
    EXPECT_EQ(engine::Prefs::GetString(UserDataManager::kBackupKey, ""), c.record);
  }
}

TEST(UserDataManager, LevelQueriesAndDebugLastLevel) {
  records_test::Sandbox box("user-levels");
  UserDataManager::RuntimeInit();
  UserDataManager& m = Manager();
  // Level 1 is open with no results at all; a later level needs at least one star on the level
  // before it.
  EXPECT_TRUE(m.PossiblePlayLevel(1));
  EXPECT_FALSE(m.PossiblePlayLevel(2));
  AddResult(m.Data(), 1, 300, 0);
  EXPECT_FALSE(m.PossiblePlayLevel(2)) << "a result without stars does not open the next level";
  AddResult(m.Data(), 1, 300, 1);
  EXPECT_TRUE(m.PossiblePlayLevel(2));
  // The level before the minimum can't be held in 32 bits, and signed overflow is undefined in
  // C++, so this argument has to be refused without computing it.
  EXPECT_FALSE(m.PossiblePlayLevel(std::numeric_limits<int32_t>::min()));

  // Fills levels 1 to 3 with three stars and a score of 0. Level 1 had 300 points from above, so
  // an existing result is replaced and not merged. The call also stores the record.
  m.SetLastLevel(3);
  EXPECT_EQ(m.GetLastLevel(), 3);
  EXPECT_EQ(m.Data().UserGame.Count(), 3u);
  for (int level = 1; level <= 3; ++level) {
    ASSERT_NE(m.GetLevel(level), nullptr);
    EXPECT_EQ(m.GetLevel(level)->star_point, 3);
    EXPECT_EQ(m.GetLevel(level)->best_score, 0);
  }
  EXPECT_NE(StoredRecord().find(R"("GID":3)"), std::string::npos) << "saved";
}

TEST(UserDataManager, HoneyChangesSaveAndSaturate) {
  records_test::Sandbox box("user-honey");
  UserDataManager::RuntimeInit();
  UserDataManager& m = Manager();
  m.IncHoney(20);
  m.IncHoney(-5);
  EXPECT_EQ(m.Data().Honey.Value(), 15);
  EXPECT_NE(StoredRecord().find(R"("Honey":15)"), std::string::npos);
  // Honey is 15 here, so the plain sum would pass the 32-bit maximum; the result stops at the
  // limit instead. The same holds downwards, for -10 plus the minimum.
  m.IncHoney(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(m.Data().Honey.Value(), std::numeric_limits<int32_t>::max());
  m.IncHoney(1);
  EXPECT_EQ(m.Data().Honey.Value(), std::numeric_limits<int32_t>::max());
  m.Data().Honey = -10;
  m.IncHoney(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(m.Data().Honey.Value(), std::numeric_limits<int32_t>::min());

  EXPECT_FALSE(m.IsRateMe());
  m.SetRate();
  EXPECT_TRUE(m.IsRateMe());
  EXPECT_NE(StoredRecord().find(R"("RateMe":true)"), std::string::npos);
}

TEST(UserDataManager, LoadFromJsonCopiesIntoTheLiveRecordOrChangesNothing) {
  records_test::Sandbox box("user-loadjson");
  UserDataManager::RuntimeInit();
  UserDataManager& m = Manager();
  std::vector<int> honeySeen;
  std::vector<bool> rateSeen;
  // Subscribing delivers the current value at once, which is why the lists checked below begin
  // with 0 and false.
  auto s1 = m.Data().Honey.Subscribe([&](const int& v) { honeySeen.push_back(v); });
  auto s2 = m.Data().RateMe.Subscribe([&](const bool& v) { rateSeen.push_back(v); });
  // Level 5 is not in the text loaded next, so its absence afterwards shows that the loaded levels
  // replace the old ones and are not added to them.
  AddResult(m.Data(), 5, 1, 1);

  EXPECT_TRUE(m.LoadFromJson(R"({"Honey":40,"RateMe":true,"UserGame":{"2":{"gid":2,"star_point":1}}})"));
  EXPECT_EQ(honeySeen, (std::vector<int>{0, 40})) << "subscribers stay attached";
  EXPECT_EQ(rateSeen, (std::vector<bool>{false, true}));
  EXPECT_EQ(m.GetLevel(5), nullptr);
  EXPECT_NE(m.GetLevel(2), nullptr);

  // The last text is valid JSON with one bad field. RuntimeInit would fall back for that field
  // alone, but LoadFromJson refuses the whole text, so Honey stays 40 and level 2 remains.
  for (const char* bad : {"{", "[]", R"({"Honey":"x"})"}) {
    SCOPED_TRACE(bad);
    engine::LogCapture log;
    EXPECT_FALSE(m.LoadFromJson(bad));
    EXPECT_EQ(log.CountErrors(), 1);
  }
  EXPECT_EQ(m.Data().Honey.Value(), 40);
  EXPECT_NE(m.GetLevel(2), nullptr);
}
