/*
 * Checks the password-based text encryption against openssl, pinned hex values, round trips and
 * damaged input. Text travels from UTF-8 to UTF-16LE, through AES-256-CBC to Base64, and
 * decryption takes the same steps backwards, each with its own error code. The key and IV come
 * from the password alone, so the helpers here can derive them again and build cipher texts by
 * hand.
 */
#include "data/AES.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <map>
#include <sstream>

#include "LocalDataTestSupport.h"
#include "data/TextCodec.h"

using namespace Tarvello::LocalData;
using localdata_test::Hex;
using localdata_test::RunCommand;

namespace {

// The hex values pinned in the IV test belong to this password; changing it means working out both
// again.
constexpr const char* kPassword = "Xy7#kP!q2@Lm9&Zr";

// Runs the openssl fixture script; its "name=value" lines.
std::map<std::string, std::string> OpensslEnvelope(const std::string& password) {
  // The password stands in single quotes, so the shell leaves characters such as # and $ alone; it
  // must not hold a single quote itself.
  std::string cmd = std::string("bash '") + BS_TEST_SOURCE_DIR + "/data/fixtures/envelope_openssl.sh' '" + password + "'";
  int status = 0;
  std::istringstream out(RunCommand(cmd + " 2>/dev/null", &status));
  std::map<std::string, std::string> values;
  // A failed script gives an empty map, which the caller's size check turns into a test failure.
  if (status != 0) return values;
  for (std::string line; std::getline(out, line);)
    if (auto eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  return values;
}

bool HaveOpensslTools() { return RunCommand("command -v openssl xxd iconv >/dev/null && echo yes") == "yes\n"; }

// Encrypts raw plain bytes with the envelope's cipher (to build cipher texts the text API cannot make).
std::string RawEncrypt(std::string_view plain, std::string_view password) {
  auto k = AES::DeriveKeyAndIv(password);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough for any input.
  std::string out(plain.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data());
  EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n1,
                    reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2);
  EVP_CIPHER_CTX_free(ctx);
  // Cuts the buffer to what was written: for "abc" the update writes 0 bytes and the final call
  // 16, so 19 bytes become 16.
  out.resize(static_cast<size_t>(n1 + n2));
  return Base64Encode(out);
}

std::string HexOf(const auto& bytes) {
  return Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

TEST(AES, DerivationAndCipherMatchTheOpensslCommandLine) {
  if (!HaveOpensslTools()) GTEST_SKIP() << "openssl, xxd or iconv missing";
  for (std::string password : {std::string("a"), std::string("0123456789abcdefghij")}) {  // one- and two-digit salts
    auto expected = OpensslEnvelope(password);
    // Must stop here on a mismatch, since operator[] below would quietly create empty strings for
    // missing names.
    ASSERT_EQ(expected.size(), 2u) << "fixture script failed";
    auto derived = AES::DeriveKeyAndIv(password);
    EXPECT_EQ(HexOf(derived.key), expected["key"]) << password;
    EXPECT_EQ(HexOf(derived.iv), expected["iv"]) << password;
  }
  // The cipher itself: UTF-16LE text, AES-256-CBC, PKCS#7, Base64.
  auto viaCli = RunCommand(std::string("printf '%s' 'Zm9vYmFy+/=' | iconv -f ASCII -t UTF-16LE | openssl enc -aes-256-cbc -K ") +
                           HexOf(AES::DeriveKeyAndIv(kPassword).key) + " -iv " + HexOf(AES::DeriveKeyAndIv(kPassword).iv) +
                           " | base64 -w0");
  // The 11 ASCII characters become 22 bytes, padded to 32, so both sides are 44 Base64 characters;
  // -w0 keeps a newline out of the command's output.
  auto ours = AES::AESEncrypt128("Zm9vYmFy+/=", kPassword);
  ASSERT_TRUE(ours);
  EXPECT_EQ(*ours, viaCli);
}

TEST(AES, IvTakesItsFirstHalfFromTheMiddleOfTheFirstBlock) {
  auto k = AES::DeriveKeyAndIv(kPassword);
  // key = B0 (20 bytes) + B1[0..12); iv = B0[8..16) + B2[0..8): so iv starts with key[8..16) and is not the
  // 16 bytes that would follow the key in the output stream.
  EXPECT_EQ(HexOf(k.iv).substr(0, 16), HexOf(k.key).substr(16, 16));
  // Pinned because text encrypted under one derivation can't be decrypted under another.
  EXPECT_EQ(HexOf(k.key), "35de841eb6aa4f9911443849384be332b5377a21499bff63f244f4fef2e6c1d1");
  EXPECT_EQ(HexOf(k.iv), "11443849384be332ec9945445dda60a3");
}

TEST(AES, RoundTripsTextAndPadsToWholeBlocks) {
  // "01234567" fills exactly one block as UTF-16 (16 bytes) and so grows to 32; the bee emoji
  // needs a surrogate pair.
  for (std::string text : {std::string(""), std::string("a"), std::string("01234567"),
                           std::string("\xC3\xA9t\xC3\xA9 \xF0\x9F\x90\x9D"), std::string(1000, 'x')}) {
    auto cipher = AES::AESEncrypt128(text, kPassword);
    ASSERT_TRUE(cipher);
    auto raw = Base64Decode(*cipher);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->size() % 16, 0u);
    EXPECT_GT(raw->size(), Utf8ToUtf16LE(text)->size()) << "padding is always added";
    auto plain = AES::AESDecrypt128(*cipher, kPassword);
    ASSERT_TRUE(plain) << plain.error().message;
    EXPECT_EQ(*plain, text);
  }
  EXPECT_EQ(AES::AESEncrypt128("", kPassword)->size(), 24u) << "one block";
}

TEST(AES, ReportsEachKindOfBadInput) {
  auto good = *AES::AESEncrypt128("Zm9vYmFy", kPassword);
  std::string flipped = *Base64Decode(good);
  // Changing one cipher byte garbles its whole decrypted block, here the one holding only padding,
  // so the padding check fails.
  flipped.back() ^= 0x5a;
  struct Case {
    const char* what;
    std::string input;
    std::string password;
    LocalDataErrc code;
  };
  // The codes follow the decryption steps. Twenty bytes are one block and a rest of 4. The last
  // two inputs decrypt well and fail only as text: 3 bytes are no whole number of UTF-16 units,
  // and 3d d8 is the high surrogate D83D with no low one after it.
  Case cases[] = {
      {"not Base64", "not*base64", kPassword, LocalDataErrc::BadBase64},
      {"wrong password", good, "Xy7#kP!q2@Lm9&Zs", LocalDataErrc::BadCipher},
      {"damaged last block", Base64Encode(flipped), kPassword, LocalDataErrc::BadCipher},
      {"not whole blocks", Base64Encode(Base64Decode(good)->substr(0, 20)), kPassword, LocalDataErrc::BadCipher},
      {"empty text", "", kPassword, LocalDataErrc::BadCipher},
      {"odd-length UTF-16", RawEncrypt("abc", kPassword), kPassword, LocalDataErrc::BadText},
      {"unpaired surrogate", RawEncrypt(std::string("\x3d\xd8", 2), kPassword), kPassword, LocalDataErrc::BadText},
  };
  for (auto& c : cases) {
    auto r = AES::AESDecrypt128(c.input, c.password);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().code, c.code) << c.what << ": " << r.error().message;
    EXPECT_EQ(r.error().message.find(kPassword), std::string::npos);
  }
  EXPECT_FALSE(AES::AESEncrypt128("\xC3", kPassword)) << "invalid UTF-8 cannot be encrypted";
}
