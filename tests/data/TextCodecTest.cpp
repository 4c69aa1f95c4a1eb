/*
 * Runs the Base64 and the UTF-8 to UTF-16LE conversions in both directions on known pairs, and
 * checks that malformed input gives an empty optional instead of partial output.
 */
#include "data/TextCodec.h"

#include <gtest/gtest.h>

#include "LocalDataTestSupport.h"

using namespace Tarvello::LocalData;
using localdata_test::Hex;
using localdata_test::Unhex;

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // The last vector reaches the two symbols that are not letters or digits: the bits of fb ff bf
  // split into 62, 63, 62, 63, which is "+/+/".
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"}};
  for (auto [plain, coded] : vectors) {
    EXPECT_EQ(Base64Encode(plain), coded);
    EXPECT_EQ(Base64Decode(coded), std::optional<std::string>(plain)) << coded;
  }
  EXPECT_EQ(Base64Decode(" Zm9v\r\nYmE=\n\t"), std::optional<std::string>("fooba")) << "white space is ignored";
}

TEST(Base64, RefusesWhatIsNotBase64) {
  for (const char* bad : {"Zm9", "Zm9vY", "Zm9v!mFy", "Z===", "====", "Zg==Zm9v", "Zm=v", "Zg=\x80"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Utf16, ConvertsUtf8BothWays) {
  const char* text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9D";  // A, e acute, euro, honeybee (a surrogate pair)
  auto utf16 = Utf8ToUtf16LE(text);
  ASSERT_TRUE(utf16);
  // The bee is U+1F41D: less 0x10000 that leaves 0xF41D, which splits into D83D and DC1D, stored
  // low byte first. That makes 1 + 1 + 1 + 2 = 5 units.
  EXPECT_EQ(Hex(*utf16), "4100e900ac203dd81ddc");
  EXPECT_EQ(Utf16LEToUtf8(*utf16), std::optional<std::string>(text));
  EXPECT_EQ(Utf16Length(text), std::optional<size_t>(5));
}

TEST(Utf16, RefusesBrokenText) {
  EXPECT_FALSE(Utf16LEToUtf8(Unhex("41 00 42"))) << "odd byte count";
  EXPECT_FALSE(Utf16LEToUtf8(Unhex("3d d8 41 00"))) << "high surrogate without its pair";
  EXPECT_FALSE(Utf16LEToUtf8(Unhex("3d d8"))) << "high surrogate at the end";
  EXPECT_FALSE(Utf16LEToUtf8(Unhex("1d dc"))) << "lone low surrogate";
  // In order: a cut sequence, an overlong zero, an encoded surrogate, a value above U+10FFFF, a
  // stray continuation byte, and a cut sequence after good text.
  for (const char* bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xE2\x82"})
    EXPECT_FALSE(Utf8ToUtf16LE(bad)) << Hex(bad);
}
