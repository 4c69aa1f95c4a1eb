/*
 * Keeps a key-value store in memory and rewrites its whole JSON file after each save or deletion.
 * The public calls reach the values through Opened(), which loads the default file unless Open has
 * already chosen one. Strings saved with the encrypt option are sealed with AES-256-GCM before
 * they enter the map and are unsealed only on loading, so memory and disk both hold the sealed
 * form. The encryption key sits in the same store but does not depend on which file is open.
 */
#include "data/SaveFile.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <map>
#include <memory>
#include <variant>

#include <nlohmann/json.hpp>

#include "data/BuildSettings.h"
#include "data/TextCodec.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace Tarvello::LocalData {
namespace {

// A type of its own, so that the variant can tell sealed text from a plain string and LoadString
// never hands out the sealed form as the value.
struct Sealed {
  std::string text;  // Base64 of nonce, cipher text and tag
  bool operator==(const Sealed&) const = default;
};
using Value = std::variant<int32_t, std::string, Sealed>;

struct Store {
  bool open = false;
  std::filesystem::path file;
  std::map<std::string, Value, std::less<>> values;
  std::optional<std::string> key;
  bool settingsRead = false;
};
Store& S() {
  static Store s;
  return s;
}
// Open sets the flag before it reads anything, so the default file is loaded once and not again
// until Close.
Store& Opened() {
  Store& s = S();
  if (!s.open) SaveFile::Open(engine::Paths::persistentDataPath() / "savefile.json");
  return s;
}

// One bad entry refuses the whole file. Skipping it instead would lose it at the next Write, which
// stores only what the map holds.
std::optional<std::map<std::string, Value, std::less<>>> Parse(const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
    return std::nullopt;
  std::map<std::string, Value, std::less<>> out;
  for (auto& [key, entry] : doc["values"].items()) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return std::nullopt;
    const auto& type = entry["type"];
    const auto& v = entry["value"];
    // The range is tested in 64 bits before narrowing, so 2147483648 refuses the file and does not
    // wrap to a negative number.
    if (type == "int" && v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
      out[key] = static_cast<int32_t>(v.get<int64_t>());
    else if (type == "string" && v.is_string())
      out[key] = v.get<std::string>();
    else if (type == "encrypted" && v.is_string())
      out[key] = Sealed{v.get<std::string>()};
    else
      return std::nullopt;
  }
  return out;
}

// When this fails, the change stays in memory and goes out with the next write that succeeds.
bool Write() {
  Store& s = Opened();
  nlohmann::json values = nlohmann::json::object();
  for (auto& [key, value] : s.values) {
    if (auto* i = std::get_if<int32_t>(&value))
      values[key] = {{"type", "int"}, {"value", *i}};
    else if (auto* t = std::get_if<std::string>(&value))
      values[key] = {{"type", "string"}, {"value", *t}};
    else
      values[key] = {{"type", "encrypted"}, {"value", std::get<Sealed>(value).text}};
  }
  nlohmann::json doc = {{"values", values}};
  return engine::WriteFileAtomic(s.file, doc.dump(1));
}

// ---- encryption of single values ----

constexpr size_t kNonce = 12, kTag = 16;

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// The pointer leads into the store and holds only until the key is set or cleared.
const std::string* EncryptionKey() {
  Store& s = S();
  if (!s.key && !s.settingsRead) {
    s.settingsRead = true;  // read once; the value is never logged
    s.key = BuildSettings::GetString("SaveFileKey");
    if (s.key && s.key->empty()) s.key.reset();
  }
  return s.key ? &*s.key : nullptr;
}

// SHA-256 turns a key text of any length into the 32 bytes that AES-256 needs. Another key text
// therefore makes earlier sealed values unreadable.
std::array<uint8_t, 32> CipherKey(const std::string& keyText) {
  std::array<uint8_t, 32> k{};
  unsigned int n = 0;
  EVP_Digest(keyText.data(), keyText.size(), k.data(), &n, EVP_sha256(), nullptr);
  return k;
}

// Lays out nonce, cipher text and tag in one buffer: a 5-byte value takes 12 + 5 + 16 = 33 bytes,
// which is 44 characters of Base64. The entry's name is authenticated along with the value, so
// sealed text moved to another key no longer unseals.
std::optional<std::string> Seal(std::string_view name, std::string_view plain, const std::string& keyText) {
  auto key = CipherKey(keyText);
  std::string out(kNonce + plain.size() + kTag, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  // GCM must not see the same nonce twice under one key, so each call draws a new random one.
  if (RAND_bytes(o, kNonce) != 1) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  // The cipher is chosen first without a key, because the nonce length has to be set before key
  // and nonce are given. The update without an output buffer feeds in the name, and the tag can be
  // fetched only after the final step.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), o) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(name.data()),
                        static_cast<int>(name.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), o + kNonce, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), o + kNonce + n, &n) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, o + kNonce + plain.size()) != 1)
    return std::nullopt;
  return Base64Encode(out);
}

std::optional<std::string> Unseal(std::string_view name, std::string_view sealed, const std::string& keyText) {
  auto raw = Base64Decode(sealed);
  // Even an empty value takes 28 bytes. Anything shorter is refused before the unsigned
  // subtraction below could wrap.
  if (!raw || raw->size() < kNonce + kTag) return std::nullopt;
  auto key = CipherKey(keyText);
  const auto* r = reinterpret_cast<const unsigned char*>(raw->data());
  size_t len = raw->size() - kNonce - kTag;
  std::string out(len, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  std::array<unsigned char, kTag> tag;
  // Copied because the control call takes a non-const pointer.
  std::copy(r + kNonce + len, r + kNonce + len + kTag, tag.begin());
  // The final step compares the tag, so the tag must be set before it. If it fails, through a
  // wrong key, another name or altered bytes, the text already decrypted into the buffer is
  // dropped.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), r) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(name.data()),
                        static_cast<int>(name.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), o, &n, r + kNonce, static_cast<int>(len)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), o + n, &n) != 1)
    return std::nullopt;
  return out;
}

}  // namespace

void SaveFile::Open(const std::filesystem::path& file) {
  Store& s = S();
  s.open = true;
  s.file = file;
  s.values.clear();
  std::error_code ec;
  // No file yet is a normal start: the store stays empty, and the path is kept for the first
  // Write.
  if (!std::filesystem::exists(file, ec)) return;
  auto text = engine::ReadFileText(file);
  std::optional<std::map<std::string, Value, std::less<>>> parsed;
  if (text) parsed = Parse(*text);
  if (parsed) {
    s.values = std::move(*parsed);
    return;
  }
  // The unreadable file is moved aside now, since the next Write goes to the same path.
  std::filesystem::path aside = engine::KeepCorruptFile(file);
  std::string kept = aside.empty() ? "it could not be moved aside" : "kept as " + aside.string();
  engine::Log::Error("save file " + file.string() + " is unreadable; " + kept +
                     ", starting with an empty save file");
}

std::filesystem::path SaveFile::file() { return Opened().file; }

// The encryption key is kept. Unless Open is called first, the next access loads the default file,
// whichever file was closed here.
void SaveFile::Close() {
  Store& s = S();
  s.open = false;
  s.file.clear();
  s.values.clear();
}

bool SaveFile::HasKey(std::string_view key) {
  auto& v = Opened().values;
  return v.find(key) != v.end();
}

// An entry of another type gives nothing, although HasKey answers true for it.
std::optional<int32_t> SaveFile::LoadInt(std::string_view key) {
  auto& v = Opened().values;
  auto it = v.find(key);
  if (it == v.end()) return std::nullopt;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return std::nullopt;
}

// The encrypt option must match the one used for saving; a mismatch gives nothing and logs
// nothing.
std::optional<std::string> SaveFile::LoadString(std::string_view key, Options options) {
  auto& v = Opened().values;
  auto it = v.find(key);
  if (it == v.end()) return std::nullopt;
  if (!options.encrypt) {
    if (auto* t = std::get_if<std::string>(&it->second)) return *t;
    return std::nullopt;
  }
  auto* sealed = std::get_if<Sealed>(&it->second);
  if (!sealed) return std::nullopt;
  const std::string* k = EncryptionKey();
  if (!k) {
    engine::Log::Error("save file: no encryption key in the build settings");
    return std::nullopt;
  }
  auto plain = Unseal(key, sealed->text, *k);
  if (!plain) engine::Log::Error("save file: the value of \"" + std::string(key) + "\" does not decrypt");
  return plain;
}

bool SaveFile::SaveInt(std::string_view key, int32_t value) {
  Opened().values[std::string(key)] = value;
  return Write();
}

bool SaveFile::SaveString(std::string_view key, std::string_view value, Options options) {
  if (!options.encrypt) {
    Opened().values[std::string(key)] = std::string(value);
    return Write();
  }
  const std::string* k = EncryptionKey();
  if (!k) {
    engine::Log::Error("save file: no encryption key in the build settings; \"" + std::string(key) + "\" not saved");
    return false;
  }
  auto sealed = Seal(key, value, *k);
  if (!sealed) {
    engine::Log::Error("save file: cannot encrypt \"" + std::string(key) + "\"");
    return false;
  }
  // The map changes only once sealing has succeeded, so a failure above leaves the earlier value
  // in place.
  Opened().values[std::string(key)] = Sealed{std::move(*sealed)};
  return Write();
}

bool SaveFile::DeleteKey(std::string_view key) {
  auto& v = Opened().values;
  auto it = v.find(key);
  // Deleting an absent key succeeds without writing the file.
  if (it == v.end()) return true;
  v.erase(it);
  return Write();
}

void SaveFile::SetEncryptionKey(std::string key) { S().key = std::move(key); }

// The flag is cleared along with the key; otherwise the build settings would not be read again.
void SaveFile::ClearEncryptionKey() {
  S().key.reset();
  S().settingsRead = false;
}

}  // namespace Tarvello::LocalData
