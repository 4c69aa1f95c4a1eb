#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Tarvello::LocalData {

/// Base64 with the standard alphabet and "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
/// Decodes Base64, ignoring white space (space, tab, CR, LF); nothing when the text is not Base64
/// (a foreign character, a length that is not a multiple of four, padding out of place).
std::optional<std::string> Base64Decode(std::string_view text);

/// UTF-8 text as UTF-16 little-endian bytes without a byte-order mark; nothing for invalid UTF-8.
std::optional<std::string> Utf8ToUtf16LE(std::string_view utf8);
/// UTF-16 little-endian bytes as UTF-8 text; nothing for an odd byte count or an unpaired surrogate.
std::optional<std::string> Utf16LEToUtf8(std::string_view utf16);
/// The length of a UTF-8 text in UTF-16 code units (what the text's "length in characters" means for
/// the key derivation); nothing for invalid UTF-8.
std::optional<size_t> Utf16Length(std::string_view utf8);

}  // namespace Tarvello::LocalData
