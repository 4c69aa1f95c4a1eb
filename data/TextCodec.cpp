/*
 * Converts between bytes and Base64, and between UTF-8 and UTF-16LE held in byte strings. The
 * decoders return nothing at the first bad sequence instead of putting a replacement character in
 * its place. Utf8ToUtf16LE and Utf16Length both read through NextCodePoint, so they accept the
 * same input and agree on the number of units.
 */
#include "data/TextCodec.h"

#include <cstdint>
#include <vector>

namespace Tarvello::LocalData {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet. It gives -1 for '=' too, so the caller must deal with padding first.
int DecodeChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Decodes one code point from UTF-8; false for malformed, overlong or surrogate sequences.
bool NextCodePoint(std::string_view s, size_t& i, uint32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  // n counts the continuation bytes; min is the smallest code point that needs a sequence of that
  // length.
  size_t n;
  uint32_t min;
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    n = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return false;
  }
  // The sequence takes n + 1 bytes from i, so one cut off by the end of the text fails before
  // anything past it is read.
  if (s.size() - i <= n) return false;
  for (size_t k = 1; k <= n; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // C0 80, for example, yields 0, below the minimum of 0x80, and is refused as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += n + 1;
  return true;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Low byte first by shifting, so the result does not depend on the machine's byte order.
void AppendUnit(std::string& out, uint32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>((unit >> 8) & 0xFF);
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    // Eight bits fill two digits, the second with four zero bits at its end: the byte 0x4D becomes
    // "TQ==".
    uint32_t v = b(i) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t v = (b(i) << 16) | (b(i + 1) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string chars;
  chars.reserve(text.size());
  for (unsigned char c : text)
    if (!IsSpace(c)) chars += static_cast<char>(c);
  // White space is already gone, so line breaks do not disturb the count. Empty text passes and
  // decodes to an empty string.
  if (chars.size() % 4 != 0) return std::nullopt;
  size_t pad = 0;
  if (!chars.empty() && chars.back() == '=') pad = (chars.size() >= 2 && chars[chars.size() - 2] == '=') ? 2 : 1;
  std::string out;
  out.reserve(chars.size() / 4 * 3);
  for (size_t i = 0; i < chars.size(); i += 4) {
    bool last = i + 4 == chars.size();
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      unsigned char c = chars[i + k];
      int d;
      // '=' is allowed only in the last pad places of the last group; elsewhere it reaches
      // DecodeChar and fails. "====" has pad 2, so its first character is refused.
      if (c == '=' && last && k >= 4 - pad) {
        d = 0;
      } else {
        d = DecodeChar(c);
        if (d < 0) return std::nullopt;
      }
      v = (v << 6) | static_cast<uint32_t>(d);
    }
    out += static_cast<char>((v >> 16) & 0xFF);
    // Padding digits count as zero and their bytes are dropped: "TQ==" gives v = 0x4D0000, of
    // which only 0x4D is written.
    if (!(last && pad == 2)) out += static_cast<char>((v >> 8) & 0xFF);
    if (!(last && pad >= 1)) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

std::optional<std::string> Utf8ToUtf16LE(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 2);
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp;
    if (!NextCodePoint(utf8, i, cp)) return std::nullopt;
    if (cp < 0x10000) {
      AppendUnit(out, cp);
    } else {
      // The 20 bits left are split in two halves: U+1F600 leaves 0xF600, giving the units D83D and
      // DE00.
      cp -= 0x10000;
      AppendUnit(out, 0xD800 | (cp >> 10));
      AppendUnit(out, 0xDC00 | (cp & 0x3FF));
    }
  }
  return out;
}

std::optional<std::string> Utf16LEToUtf8(std::string_view utf16) {
  if (utf16.size() % 2 != 0) return std::nullopt;
  auto unit = [&](size_t k) {
    return static_cast<uint32_t>(static_cast<unsigned char>(utf16[k])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(utf16[k + 1])) << 8);
  };
  std::string out;
  out.reserve(utf16.size() / 2);
  for (size_t i = 0; i < utf16.size(); i += 2) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      // A high surrogate needs a whole second unit after it.
      if (i + 4 > utf16.size()) return std::nullopt;
      uint32_t lo = unit(i + 2);
      if (lo < 0xDC00 || lo > 0xDFFF) return std::nullopt;
      // Undoes the split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
      // Steps over the low surrogate, which the next round would otherwise refuse as unpaired.
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return std::nullopt;
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::optional<size_t> Utf16Length(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp;
    if (!NextCodePoint(utf8, i, cp)) return std::nullopt;
    n += cp < 0x10000 ? 1 : 2;
  }
  return n;
}

}  // namespace Tarvello::LocalData
