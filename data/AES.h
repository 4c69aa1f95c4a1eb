#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/LocalDataResult.h"

namespace Tarvello::LocalData {

/// The two cipher operations of the data-table envelope: AES-256 in CBC mode with PKCS#7 padding over
/// the UTF-16 little-endian bytes of a text, with Base64 outside. Key and IV come from the password.
class AES {
 public:
  /// Encrypts `Input` (UTF-8 text) under the password `key`; the cipher bytes as Base64 text.
  static Result<std::string> AESEncrypt128(std::string_view Input, std::string_view key);
  /// Decrypts Base64 cipher text (white space ignored) under the password `key`; the plain text as
  /// UTF-8. Bad Base64, a wrong password or damaged cipher text (a padding error) and plain bytes that
  /// are not UTF-16 text are errors.
  static Result<std::string> AESDecrypt128(std::string_view Input, std::string_view key);

  struct KeyAndIv {
    std::array<uint8_t, 32> key;
    std::array<uint8_t, 16> iv;
  };
  /// The key and IV of a password. With P its UTF-8 bytes and S the decimal digits of its length:
  /// base = SHA-1(P S) hashed 98 more times; B0 = SHA-1(base), Bk = SHA-1(digits of k, base);
  /// key = B0 + B1[0..12), iv = B0[8..16) + B2[0..8).
  static KeyAndIv DeriveKeyAndIv(std::string_view password);
};

}  // namespace Tarvello::LocalData
