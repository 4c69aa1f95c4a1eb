/*
 * Checks preferences stored in plain form beside an MD5 tag and the index of the salt used for it.
 * The tests write through EncryptedPlayerPrefs, then look at or change the raw entries through
 * engine::Prefs; a value that no longer fits its tag reads as the caller's default. Keys must be
 * set before anything is stored, and each test that stores works in its own Sandbox.
 */
#include <gtest/gtest.h>

#include "RecordsTestSupport.h"
#include "data/EncryptedPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

namespace {
// The stored index points into this list, so reordering the salts would invalidate tags already
// written.
const std::vector<std::string> kSalts = {"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"};
const std::string kKey = "TestPrivateKey123456";
}  // namespace

TEST(EncryptedPlayerPrefs, TheTagIsMd5OfKindKeySaltAndValue) {
  EXPECT_EQ(EncryptedPlayerPrefs::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(EncryptedPlayerPrefs::Md5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");

  records_test::Sandbox box("eprefs-tag");
  ASSERT_TRUE(EncryptedPlayerPrefs::SetKeys(kKey, kSalts));
  EncryptedPlayerPrefs::SetInt("score", 7);
  int salt = engine::Prefs::GetInt("score_used_key", -1);
  // The test doesn't assume which salt was picked; it only makes sure the index is in range before
  // using it on kSalts.
  ASSERT_GE(salt, 0);
  ASSERT_LT(salt, 5);
  EXPECT_EQ(engine::Prefs::GetInt("score", 0), 7);
  // With salt 0 the hashed text is "int_", the key, then "_aaaa1111_7".
  EXPECT_EQ(engine::Prefs::GetString("score_encryption_check", ""),
            EncryptedPlayerPrefs::Md5("int_" + kKey + "_" + kSalts[static_cast<size_t>(salt)] + "_7"));
}

TEST(EncryptedPlayerPrefs, AValueChangedOutsideReadsAsTheDefault) {
  records_test::Sandbox box("eprefs-tamper");
  ASSERT_TRUE(EncryptedPlayerPrefs::SetKeys(kKey, kSalts));
  EncryptedPlayerPrefs::SetInt("score", 7);
  EncryptedPlayerPrefs::SetString("name", "bee");
  EncryptedPlayerPrefs::SetFloat("volume", 0.75f);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("score", -1), 7);
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("name", "?"), "bee");
  EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("volume", -1.0f), 0.75f);

  // The tag still belongs to 7, so 8 is refused.
  engine::Prefs::SetInt("score", 8);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("score", -1), -1);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("score"), 0);
  engine::Prefs::SetString("name", "wasp");
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("name", "?"), "?");

  // A bad salt index, a missing tag, a key never set.
  EncryptedPlayerPrefs::SetInt("lives", 3);
  // Five salts have the indexes 0 to 4, so 5 is the first one out of range.
  engine::Prefs::SetInt("lives_used_key", 5);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("lives", -1), -1);
  // Writing again repairs the entry, so the next check fails for the missing tag alone.
  EncryptedPlayerPrefs::SetInt("lives", 3);
  engine::Prefs::DeleteKey("lives_encryption_check");
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("lives", -1), -1);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("never", -1), -1);
  EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("never"));
}

TEST(EncryptedPlayerPrefs, FloatsAreTaggedByThousandths) {
  EXPECT_EQ(EncryptedPlayerPrefs::ValueText(0.1234f), "123");
  EXPECT_EQ(EncryptedPlayerPrefs::ValueText(1.5f), "1500");
  // The thousandths are rounded down, not towards zero: -0.1 becomes -1, while 123.4 becomes 123.
  EXPECT_EQ(EncryptedPlayerPrefs::ValueText(-0.0001f), "-1");
  EXPECT_EQ(EncryptedPlayerPrefs::ValueText(0.0f), "0");

  records_test::Sandbox box("eprefs-float");
  ASSERT_TRUE(EncryptedPlayerPrefs::SetKeys(kKey, kSalts));
  EncryptedPlayerPrefs::SetFloat("speed", 0.1234f);
  engine::Prefs::SetFloat("speed", 0.1239f);  // the same thousandths: still passes
  EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("speed", -1.0f), 0.1239f);
  // This gives 125 thousandths against the tagged 123, so the default comes back.
  engine::Prefs::SetFloat("speed", 0.125f);
  EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("speed", -1.0f), -1.0f);
}

TEST(EncryptedPlayerPrefs, DeleteKeyRemovesAllThree) {
  records_test::Sandbox box("eprefs-delete");
  ASSERT_TRUE(EncryptedPlayerPrefs::SetKeys(kKey, kSalts));
  EncryptedPlayerPrefs::SetInt("score", 7);
  EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("score"));
  EncryptedPlayerPrefs::DeleteKey("score");
  // A tag or index left behind would outlive its value.
  for (const char* k : {"score", "score_encryption_check", "score_used_key"}) EXPECT_FALSE(engine::Prefs::HasKey(k)) << k;
}

TEST(EncryptedPlayerPrefs, KeysComeFromTheBuildSettingsAndAreChecked) {
  records_test::Sandbox box("eprefs-keys");
  EXPECT_FALSE(EncryptedPlayerPrefs::SetKeys("short", kSalts));
  EXPECT_FALSE(EncryptedPlayerPrefs::SetKeys(kKey, {"aaaa1111", "aaaa1111", "cccc3333", "dddd4444", "eeee5555"}));
  EXPECT_FALSE(EncryptedPlayerPrefs::SetKeys(kKey, {"aaaa1111", "bbbb2222"}));
  // As long as the accepted key, so the "!" is what gets it refused.
  EXPECT_FALSE(EncryptedPlayerPrefs::SetKeys("TestPrivateKey12345!", kSalts));
  EXPECT_FALSE(EncryptedPlayerPrefs::HasKeys());
  {
    // The inner scope ends this capture before the next one starts, so only the refused write is
    // counted.
    engine::LogCapture log;
    EncryptedPlayerPrefs::SetInt("score", 7);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("score")) << "nothing is stored without the keys";
  }

  engine::LogCapture log;
  ASSERT_TRUE(EncryptedPlayerPrefs::InstallFromBuildSettings()) << "the shipped build settings hold usable keys";
  EncryptedPlayerPrefs::SetString("token", "abc");
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("token"), "abc");
  auto key = BuildSettings::GetString("EncryptedPlayerPrefsPrivateKey");
  ASSERT_TRUE(key.has_value());
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(*key), std::string::npos) << "the key is never logged";

  // A number where a string is expected. The settings are reset after the write so that the new
  // file is read, and the working keys installed above are cleared.
  box.WriteAsset("Settings/build_settings.json", R"({"EncryptedPlayerPrefsPrivateKey": 5})");
  BuildSettings::Reset();
  EncryptedPlayerPrefs::ClearKeys();
  engine::LogCapture bad;
  EXPECT_FALSE(EncryptedPlayerPrefs::InstallFromBuildSettings());
  EXPECT_EQ(bad.CountErrors(), 1);
}
