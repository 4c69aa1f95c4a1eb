/*
 * Checks the path of a table from record bytes to a text file and back: the bytes are Base64
 * encoded, encrypted with the password, and Base64 encoded again. SerializeProtoObject writes that
 * text to the data folder, DeserializeProtoObject reads it from a packaged resource by name, and
 * DeserializeProtoObject_Data takes the text itself. Password, folders and resource roots are
 * state of the whole process, so the fixture sets them before each test and resets them
 * afterwards.
 */
#include "data/ProtoBufManager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "LocalDataTestSupport.h"
#include "data/AES.h"
#include "data/BuildSettings.h"
#include "data/TableEnvelope.h"
#include "data/TextCodec.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

using namespace Tarvello::LocalData;
using localdata_test::Hex;
using localdata_test::ReadFile;
using localdata_test::RunCommand;
using localdata_test::TempDir;
using localdata_test::Unhex;
using localdata_test::WriteFile;

namespace {

constexpr const char* kPassword = "Xy7#kP!q2@Lm9&Zr";

// A data folder and a resource root of its own, and the test password.
class ProtoBufManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetDataDir(data_.path());
    engine::Resources::SetRoots({res_.path()});
    ProtoBufManager::SetPassword(kPassword);
  }
  void TearDown() override {
    engine::Paths::Reset();
    engine::Resources::Reset();
    ProtoBufManager::ClearPassword();
    BuildSettings::Reset();
  }
  // Puts the file below LocalData/, where DeserializeProtoObject looks up a bare name.
  void Package(const std::string& name, std::string_view text) { WriteFile(res_ / ("LocalData/" + name), text); }

  TempDir data_{"pbm-data"};
  TempDir res_{"pbm-res"};
};

// One item has texts and the other has only its iid, so a round trip covers both set and unset
// fields. The dictionary is optional and must be emplaced before anything is added.
SPEC_ITEM SampleItems() {
  SPEC_ITEM t;
  t.SPEC_ITEM_Dic.emplace();
  SPEC_ITEM_ITEM hammer;
  hammer.iid = 8;
  hammer.unlock_level = "22";
  hammer.item_name = "Honey Dipper";
  hammer.p_grp = "3";
  t.SPEC_ITEM_Dic->Add(8, hammer);
  SPEC_ITEM_ITEM lives;
  lives.iid = 1;
  t.SPEC_ITEM_Dic->Add(1, lives);
  return t;
}

}  // namespace

TEST_F(ProtoBufManagerFixture, AnEmptyTableIsOneCipherBlockOf24Characters) {
  ASSERT_TRUE(ProtoBufManager::SerializeProtoObject("empty", SPEC_ITEM{}));
  std::string text = ReadFile(data_ / "empty");
  // No record bytes still give one full 16-byte block of padding, and Base64 turns 16 bytes into
  // 24 characters.
  EXPECT_EQ(text.size(), 24u);
  EXPECT_EQ(Base64Decode(text)->size(), 16u);
  auto back = ProtoBufManager::DeserializeProtoObject_Data<SPEC_ITEM>(text);
  ASSERT_TRUE(back);
  // An unset dictionary comes back unset, not as an empty one.
  EXPECT_FALSE(back->SPEC_ITEM_Dic.has_value());
}

TEST_F(ProtoBufManagerFixture, AWrittenFileReadsBackAlsoWithLineBreaks) {
  SPEC_ITEM items = SampleItems();
  ASSERT_TRUE(ProtoBufManager::SerializeProtoObject("kvtZwgARem_", items));
  std::string text = ReadFile(data_ / "kvtZwgARem_");
  for (char c : text) ASSERT_TRUE(c > ' ' && c < 127) << "plain ASCII without line breaks";
  // Line breaks must be skipped at the end and also in the middle, here after the tenth character.
  for (std::string variant : {text, text + "\n", text + "\r\n", text.substr(0, 10) + "\n" + text.substr(10)}) {
    auto back = ProtoBufManager::DeserializeProtoObject_Data<SPEC_ITEM>(variant);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_TRUE(*back == items);
  }
  // The same bytes as a packaged resource.
  Package("kvtZwgARem_", text + "\n");
  auto packaged = ProtoBufManager::DeserializeProtoObject<SPEC_ITEM>("kvtZwgARem_");
  ASSERT_TRUE(packaged);
  EXPECT_TRUE(*packaged == items);
}

TEST_F(ProtoBufManagerFixture, FileTextMatchesTheOpensslCommandLine) {
  if (RunCommand("command -v openssl xxd iconv >/dev/null && echo yes") != "yes\n") GTEST_SKIP();
  auto bytes = ProtoBufManager::Model().Serialize(SampleItems());
  ASSERT_TRUE(bytes);
  std::string hex = Hex(*bytes);
  std::string out = RunCommand(std::string("bash '") + BS_TEST_SOURCE_DIR + "/data/fixtures/envelope_openssl.sh' '" +
                               kPassword + "' '" + hex + "' ''");
  std::istringstream lines(out);
  std::vector<std::string> texts;
  // The script's lines starting with "text=" hold the results: first the sample table, then the
  // empty one from the empty last argument.
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("text=")) texts.push_back(line.substr(5));
  ASSERT_EQ(texts.size(), 2u) << "fixture script failed";
  // This comparison works only because sealing the same bytes with the same password gives the
  // same text each time.
  EXPECT_EQ(*TableEnvelope::Seal(*bytes, kPassword), texts[0]);
  EXPECT_EQ(*TableEnvelope::Seal("", kPassword), texts[1]) << "the empty table";
  EXPECT_EQ(texts[1].size(), 24u);
}

TEST_F(ProtoBufManagerFixture, EveryFailingStepIsAnError) {
  // Encrypts any inner text with the right password, so that faulty content gets past decryption
  // and fails in a later step.
  auto sealedText = [](std::string_view inner) { return *AES::AESEncrypt128(inner, kPassword); };
  std::string raw = *Base64Decode(*TableEnvelope::Seal(*ProtoBufManager::Model().Serialize(SampleItems()), kPassword));
  // One changed bit in the last cipher block spoils the padding that decryption checks.
  raw.back() ^= 1;
  std::string damaged = Base64Encode(raw);
  struct Case {
    const char* what;
    std::string text;
    LocalDataErrc code;
  };
  // The cases follow the order of the steps: outer Base64, cipher, inner Base64, record. In "0a 05
  // 08" a length of 5 is announced but one byte follows; "0a 02 08 01" twice is two entries with
  // key 1.
  Case cases[] = {
      {"outer text not Base64", "%%%", LocalDataErrc::BadBase64},
      {"wrong password", *TableEnvelope::Seal(*ProtoBufManager::Model().Serialize(SampleItems()), "another-password"),
       LocalDataErrc::BadCipher},
      {"damaged cipher text", damaged, LocalDataErrc::BadCipher},
      {"inner text not Base64", sealedText("Zm9v!"), LocalDataErrc::BadBase64},
      {"bytes not a record", sealedText(Base64Encode(Unhex("0a 05 08"))), LocalDataErrc::Malformed},
      {"repeated key", sealedText(Base64Encode(Unhex("0a 02 08 01 0a 02 08 01"))), LocalDataErrc::DuplicateKey},
  };
  for (auto& c : cases) {
    auto r = ProtoBufManager::DeserializeProtoObject_Data<SPEC_ITEM>(c.text);
    // Must stop the test here, because a successful result has no error to read below.
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().code, c.code) << c.what << ": " << r.error().message;
  }
  auto missing = ProtoBufManager::DeserializeProtoObject<SPEC_ITEM>("nothing_here");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, LocalDataErrc::MissingResource);
}

TEST_F(ProtoBufManagerFixture, WritesOnlyPlainFileNamesInTheDataFolder) {
  ASSERT_TRUE(ProtoBufManager::WriteStr("plain", "text"));
  EXPECT_EQ(ReadFile(data_ / "plain"), "text");
  ASSERT_TRUE(ProtoBufManager::WriteStr("plain", "new"));
  EXPECT_EQ(ReadFile(data_ / "plain"), "new") << "replaces what the file held";
  for (const char* bad : {"", ".", "..", "../escape", "sub/file", "/abs"}) {
    auto r = ProtoBufManager::WriteStr(bad, "x");
    EXPECT_FALSE(r) << bad;
  }
  // A refused name must not leave a file behind either: "../escape" would have landed beside the
  // data folder.
  EXPECT_FALSE(std::filesystem::exists(data_.path().parent_path() / "escape"));
}

TEST_F(ProtoBufManagerFixture, PasswordComesFromTheBuildSettings) {
  // Drops the password given by SetUp, so that the build settings are consulted.
  ProtoBufManager::ClearPassword();
  BuildSettings::Reset();
  WriteFile(res_ / "Settings/build_settings.json", "{\"Other\": \"x\"}");
  auto none = ProtoBufManager::SealBytes("abc");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().code, LocalDataErrc::NoPassword);

  // Forgets password and settings again, so that the rewritten file is read and not something kept
  // from the first attempt.
  ProtoBufManager::ClearPassword();
  BuildSettings::Reset();
  WriteFile(res_ / "Settings/build_settings.json", std::string("{\"LocalDataPassword\": \"") + kPassword + "\"}");
  auto sealed = ProtoBufManager::SealBytes("abc");
  ASSERT_TRUE(sealed);
  // Opening with kPassword proves that the sealing used the password from the file.
  EXPECT_EQ(*TableEnvelope::Open(*sealed, kPassword), "abc");
}
