/*
 * Encrypts and decrypts texts with a password through libcrypto. Encryption goes from UTF-8 to
 * UTF-16LE, through the cipher, then to Base64; decryption undoes these steps in reverse and
 * reports the kind of failure. Both directions derive key and IV from the password alone, so any
 * change to DeriveKeyAndIv makes existing cipher text unreadable.
 */
#include "data/AES.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/TextCodec.h"

namespace Tarvello::LocalData {
namespace {

using Digest = std::array<uint8_t, 20>;

struct DigestCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// SHA-1 of a followed by b.
Digest Sha1(std::string_view a, std::string_view b = {}) {
  std::unique_ptr<EVP_MD_CTX, DigestCtxFree> ctx(EVP_MD_CTX_new());
  Digest d{};
  unsigned int n = 0;
  bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) == 1 &&
            EVP_DigestUpdate(ctx.get(), a.data(), a.size()) == 1 &&
            EVP_DigestUpdate(ctx.get(), b.data(), b.size()) == 1 && EVP_DigestFinal_ex(ctx.get(), d.data(), &n) == 1;
  if (!ok || n != d.size()) std::abort();  // only when libcrypto itself is broken
  return d;
}

std::string_view View(const Digest& d) { return {reinterpret_cast<const char*>(d.data()), d.size()}; }

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Runs AES-256-CBC with PKCS#7 padding in one direction; false when the cipher reports an error
// (on decryption: a wrong key or damaged data shows as bad padding).
bool RunCipher(bool encrypt, const AES::KeyAndIv& k, std::string_view in, std::string& out) {
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return false;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data(), encrypt ? 1 : 0) != 1)
    return false;
  // Padding adds 1 to 16 bytes on encryption, so the input plus one block is enough room: 20 bytes
  // in give 32 out, 32 give 48. The buffer is cut to the true length at the end.
  out.assign(in.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  const auto* i = reinterpret_cast<const unsigned char*>(in.data());
  // Feed in slices that fit an int.
  size_t done = 0;
  size_t written = 0;
  while (done < in.size()) {
    // The context carries partial blocks from one slice to the next, so slicing does not change
    // the result.
    size_t chunk = std::min<size_t>(in.size() - done, 1 << 30);
    if (EVP_CipherUpdate(ctx.get(), o + written, &n1, i + done, static_cast<int>(chunk)) != 1) return false;
    done += chunk;
    written += static_cast<size_t>(n1);
  }
  // On decryption the last block is held back until here, where its padding is checked. After a
  // failure out still holds bytes, which the caller must discard.
  if (EVP_CipherFinal_ex(ctx.get(), o + written, &n2) != 1) return false;
  out.resize(written + static_cast<size_t>(n2));
  return true;
}

}  // namespace

AES::KeyAndIv AES::DeriveKeyAndIv(std::string_view password) {
  // The salt is the password's length in characters (UTF-16 code units), in decimal.
  size_t length = Utf16Length(password).value_or(password.size());
  std::string salt = std::to_string(length);
  Digest base = Sha1(password, salt);
  // With the hash above this makes 99 rounds; b0, b1 and b2 each add the hundredth.
  for (int i = 0; i < 98; ++i) base = Sha1(View(base));
  Digest b0 = Sha1(View(base));
  Digest b1 = Sha1("1", View(base));
  Digest b2 = Sha1("2", View(base));
  KeyAndIv out;
  // A digest has 20 bytes, so the 32-byte key takes all of b0 and 12 bytes of b1.
  std::memcpy(out.key.data(), b0.data(), 20);
  std::memcpy(out.key.data() + 20, b1.data(), 12);
  std::memcpy(out.iv.data(), b0.data() + 8, 8);
  std::memcpy(out.iv.data() + 8, b2.data(), 8);
  return out;
}

Result<std::string> AES::AESEncrypt128(std::string_view Input, std::string_view key) {
  auto plain = Utf8ToUtf16LE(Input);
  if (!plain) return MakeError(LocalDataErrc::BadText, "text to encrypt is not valid UTF-8");
  std::string cipher;
  if (!RunCipher(true, DeriveKeyAndIv(key), *plain, cipher))
    return MakeError(LocalDataErrc::BadCipher, "encryption failed");
  return Base64Encode(cipher);
}

Result<std::string> AES::AESDecrypt128(std::string_view Input, std::string_view key) {
  auto cipher = Base64Decode(Input);
  if (!cipher) return MakeError(LocalDataErrc::BadBase64, "cipher text is not Base64");
  // Padded output is never empty: even an empty text encrypts to one block of 16 bytes.
  if (cipher->empty() || cipher->size() % 16 != 0)
    return MakeError(LocalDataErrc::BadCipher, "cipher text is not a whole number of blocks");
  std::string plain;
  if (!RunCipher(false, DeriveKeyAndIv(key), *cipher, plain))
    return MakeError(LocalDataErrc::BadCipher, "wrong password or damaged cipher text");
  auto text = Utf16LEToUtf8(plain);
  if (!text) return MakeError(LocalDataErrc::BadText, "decrypted bytes are not UTF-16 text");
  return std::move(*text);
}

}  // namespace Tarvello::LocalData
