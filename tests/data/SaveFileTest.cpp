/*
 * Checks the key-value save file: typed values, encrypted strings, damaged content and recovery
 * from an unreadable file. SaveFile is a store shared by the whole process, so the fixture gives
 * it a key and a fresh file before each test and closes it afterwards. Several tests go behind its
 * back, reading or editing the JSON on disk and then opening it again.
 */
#include "data/SaveFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LocalDataTestSupport.h"
#include "data/BuildSettings.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using namespace Tarvello::LocalData;
using localdata_test::ReadFile;
using localdata_test::TempDir;
using localdata_test::WriteFile;

namespace {

class SaveFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    SaveFile::SetEncryptionKey("test-save-key-0123456789");
    SaveFile::Open(file());
  }
  void TearDown() override {
    SaveFile::Close();
    SaveFile::ClearEncryptionKey();
    engine::Log::SetStderr(true);
  }
  std::filesystem::path file() const { return dir_ / "savefile.json"; }
  TempDir dir_{"savefile"};
};

}  // namespace

TEST_F(SaveFileFixture, ValuesSurviveAReopen) {
  ASSERT_TRUE(SaveFile::SaveInt("UserID", 42));
  ASSERT_TRUE(SaveFile::SaveString("plain", "hello"));
  ASSERT_TRUE(SaveFile::SaveString("secret", "{\"days\":\"3\"}", {.encrypt = true}));
  SaveFile::Close();
  // Opening again after Close makes the values come from the file, not from memory.
  SaveFile::Open(file());
  EXPECT_EQ(SaveFile::LoadInt("UserID"), std::optional<int32_t>(42));
  EXPECT_EQ(SaveFile::LoadString("plain"), std::optional<std::string>("hello"));
  EXPECT_EQ(SaveFile::LoadString("secret", {.encrypt = true}), std::optional<std::string>("{\"days\":\"3\"}"));
  // A value of another type reads as absent; nothing is converted.
  EXPECT_FALSE(SaveFile::LoadInt("plain")) << "a text is not an int";
  EXPECT_FALSE(SaveFile::LoadString("missing"));
  EXPECT_TRUE(SaveFile::DeleteKey("plain"));
  EXPECT_FALSE(SaveFile::HasKey("plain"));
}

TEST_F(SaveFileFixture, EncryptedValuesAreNotInTheClearAndReadOnlyWithTheSameOption) {
  ASSERT_TRUE(SaveFile::SaveString("secret", "the-plain-value", {.encrypt = true}));
  // The file is read without closing the store, so a save has to reach the disk at once.
  std::string stored = ReadFile(file());
  EXPECT_EQ(stored.find("the-plain-value"), std::string::npos);
  // The option must match in both directions: an encrypted value is not handed out as raw text,
  // and a plain one is not taken for a decrypted one.
  EXPECT_FALSE(SaveFile::LoadString("secret")) << "read without the option";
  ASSERT_TRUE(SaveFile::SaveString("open", "x"));
  EXPECT_FALSE(SaveFile::LoadString("open", {.encrypt = true})) << "plain value read with the option";
  // Two saves of one value differ (fresh nonce) and both read back.
  ASSERT_TRUE(SaveFile::SaveString("secret2", "the-plain-value", {.encrypt = true}));
  auto doc = nlohmann::json::parse(ReadFile(file()));
  EXPECT_NE(doc["values"]["secret"]["value"], doc["values"]["secret2"]["value"]);
  EXPECT_EQ(SaveFile::LoadString("secret2", {.encrypt = true}), std::optional<std::string>("the-plain-value"));
}

TEST_F(SaveFileFixture, TamperedMovedOrWrongKeyValuesReadAsAbsent) {
  ASSERT_TRUE(SaveFile::SaveString("secret", "s3cr3t-payload", {.encrypt = true}));
  auto doc = nlohmann::json::parse(ReadFile(file()));
  std::string sealed = doc["values"]["secret"]["value"];
  engine::LogCapture log;

  std::string tampered = sealed;
  // Picks a replacement that surely differs from the character already there.
  tampered[20] = tampered[20] == 'A' ? 'B' : 'A';
  doc["values"]["tampered"] = {{"type", "encrypted"}, {"value", tampered}};
  // The sealed text is unchanged, yet it must fail: a value is tied to the key it was saved under.
  doc["values"]["moved"] = {{"type", "encrypted"}, {"value", sealed}};  // another key's value
  doc["values"]["short"] = {{"type", "encrypted"}, {"value", "AAAA"}};
  WriteFile(file(), doc.dump());
  SaveFile::Open(file());
  // The untouched value still loads, so the failures below come from the edits and not from the
  // rewritten file.
  EXPECT_TRUE(SaveFile::LoadString("secret", {.encrypt = true}));
  for (const char* key : {"tampered", "moved", "short"}) EXPECT_FALSE(SaveFile::LoadString(key, {.encrypt = true})) << key;
  SaveFile::SetEncryptionKey("another-key");
  EXPECT_FALSE(SaveFile::LoadString("secret", {.encrypt = true}));
  // Three damaged entries and one read with the wrong encryption key make at least four errors.
  EXPECT_GE(log.CountErrors(), 4);
  EXPECT_FALSE(log.Contains("s3cr3t-payload")) << "no stored value is logged";
}

TEST_F(SaveFileFixture, WithoutAKeyNothingIsStoredInTheClear) {
  SaveFile::ClearEncryptionKey();
  engine::Resources::SetRoots({dir_.path()});
  BuildSettings::Reset();
  // Settings without a key are put in place, so that none can be picked up from there once the
  // explicit key is cleared.
  WriteFile(dir_ / "Settings/build_settings.json", "{}");
  engine::LogCapture log;
  EXPECT_FALSE(SaveFile::SaveString("secret", "value", {.encrypt = true}));
  EXPECT_FALSE(SaveFile::HasKey("secret"));
  EXPECT_EQ(log.CountErrors(), 1);
  // TearDown does not restore the resource roots or the build settings, so this test does it
  // itself.
  engine::Resources::Reset();
  BuildSettings::Reset();
}

TEST_F(SaveFileFixture, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  WriteFile(file(), "{not json");
  engine::LogCapture log;
  SaveFile::Open(file());
  EXPECT_FALSE(SaveFile::HasKey("UserID"));
  EXPECT_EQ(log.CountErrors(), 1);
  int aside = 0;
  // The name of the copy has a varying ending, so it is found by its prefix. Exactly one copy with
  // the old content must exist.
  for (auto& e : std::filesystem::directory_iterator(dir_.path()))
    if (e.path().filename().string().starts_with("savefile.json.corrupt-")) {
      ++aside;
      EXPECT_EQ(ReadFile(e.path()), "{not json");
    }
  EXPECT_EQ(aside, 1);
  // The store must remain usable after the bad file was set aside.
  ASSERT_TRUE(SaveFile::SaveInt("UserID", 1));
  EXPECT_EQ(SaveFile::LoadInt("UserID"), std::optional<int32_t>(1));
}
