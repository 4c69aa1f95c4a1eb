/*
 * Wraps record bytes as encrypted text and unwraps them; the inner Base64 keeps arbitrary bytes
 * valid as text for the cipher's UTF-16 step.
 */
#include "data/TableEnvelope.h"

#include "data/AES.h"
#include "data/TextCodec.h"

namespace Tarvello::LocalData {

Result<std::string> TableEnvelope::Seal(std::string_view bytes, std::string_view password) {
  return AES::AESEncrypt128(Base64Encode(bytes), password);
}

Result<std::string> TableEnvelope::Open(std::string_view text, std::string_view password) {
  auto inner = AES::AESDecrypt128(text, password);
  // Decryption errors pass through unchanged; BadBase64 below concerns the inner layer.
  if (!inner) return inner.error();
  auto bytes = Base64Decode(*inner);
  if (!bytes) return MakeError(LocalDataErrc::BadBase64, "decrypted text is not Base64");
  return std::move(*bytes);
}

}  // namespace Tarvello::LocalData
