/*
 * Returns a stored preference only while the tag beside it still fits. A setter writes the plain
 * value, then SaveEncryption picks a salt, hashes the joined text and stores digest and salt
 * index; a getter reads the value, forms its text the same way and lets CheckEncryption rebuild
 * the digest. Both sides share one process-wide key holder, which must be filled first: until then
 * setters log and store nothing, and getters give the caller's default.
 */
#include "data/EncryptedPlayerPrefs.h"

#include <openssl/evp.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "data/BuildSettings.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

namespace {
struct Keys {
  bool installed = false;
  std::string privateKey;
  std::vector<std::string> salts;
};
// The static is built on the first call, so it is ready even for a caller that runs during static
// initialisation.
Keys& K() {
  static Keys k;
  return k;
}

// Compares plain character ranges, so the result does not depend on the locale and accented
// letters are refused.
bool LettersAndDigits(std::string_view s, size_t length) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

std::string CheckKey(std::string_view key) { return std::string(key) + "_encryption_check"; }
std::string UsedKey(std::string_view key) { return std::string(key) + "_used_key"; }

// Joins kind, private key, salt and value with underscores, so the int 42 gives "int_<private
// key>_<salt>_42". Any change to the order or separators makes every tag already stored fail.
// `salt` must be a valid index into the installed salts.
std::string TagInput(std::string_view type, int salt, std::string_view value) {
  std::string s(type);
  s += "_";
  s += K().privateKey;
  s += "_";
  s += K().salts[static_cast<size_t>(salt)];
  s += "_";
  s += value;
  return s;
}

bool Usable(const char* what) {
  if (K().installed) return true;
  engine::Log::Error(std::string("EncryptedPlayerPrefs: ") + what + " before the keys were installed");
  return false;
}
}  // namespace

bool EncryptedPlayerPrefs::SetKeys(std::string privateKey, std::vector<std::string> salts) {
  if (!LettersAndDigits(privateKey, 20) || salts.size() != kSaltCount) return false;
  std::set<std::string> distinct;
  for (const auto& s : salts) {
    if (!LettersAndDigits(s, 8)) return false;
    distinct.insert(s);
  }
  // A repeated salt collapses in the set, so five entries with one duplicate count as four and are
  // refused.
  if (distinct.size() != salts.size()) return false;
  // Reached only after every check, so a refused call leaves earlier keys in place.
  K() = Keys{true, std::move(privateKey), std::move(salts)};
  return true;
}

bool EncryptedPlayerPrefs::InstallFromBuildSettings() {
  auto key = BuildSettings::GetString("EncryptedPlayerPrefsPrivateKey");
  auto salts = BuildSettings::GetStringList("EncryptedPlayerPrefsSalts");
  if (!key || !salts || !SetKeys(std::move(*key), std::move(*salts))) {
    engine::Log::Error(
        "build settings \"EncryptedPlayerPrefsPrivateKey\" / \"EncryptedPlayerPrefsSalts\" are missing or "
        "malformed; encrypted preferences are unavailable");
    return false;
  }
  return true;
}

bool EncryptedPlayerPrefs::HasKeys() { return K().installed; }
void EncryptedPlayerPrefs::ClearKeys() { K() = Keys{}; }

std::string EncryptedPlayerPrefs::Md5(std::string_view s) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(s.data(), s.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
    engine::Log::Error("EncryptedPlayerPrefs: MD5 failed");
    return "";
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, then low half: the byte 0x3f becomes "3f".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string EncryptedPlayerPrefs::ValueText(int32_t value) { return std::to_string(value); }

// 1.25 gives "1250" and -0.0004 gives "-1", because floor rounds towards minus infinity.
std::string EncryptedPlayerPrefs::ValueText(float value) {
  float scaled = std::floor(value * 1000.0f);  // in 32-bit float, as stored
  if (scaled == 0.0f) scaled = 0.0f;            // no "-0"
  // The largest float has 39 digits before the point, so 64 characters hold it with sign and
  // terminator.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(scaled));
  return buf;
}

// Needs installed keys, since TagInput indexes the salts; the setters make sure of that through
// Usable.
void EncryptedPlayerPrefs::SaveEncryption(std::string_view key, std::string_view type, std::string_view value) {
  int salt = engine::Random::Range(0, kSaltCount);
  engine::Prefs::SetString(CheckKey(key), Md5(TagInput(type, salt, value)));
  engine::Prefs::SetInt(UsedKey(key), salt);
}

bool EncryptedPlayerPrefs::CheckEncryption(std::string_view key, std::string_view type, std::string_view value) {
  if (!K().installed) return false;
  // A missing index reads as 0, which is a valid salt; the test for the tag itself is what catches
  // a value that was never tagged.
  int salt = engine::Prefs::GetInt(UsedKey(key), 0);
  if (salt < 0 || salt >= kSaltCount) return false;
  std::string check = CheckKey(key);
  if (!engine::Prefs::HasKey(check)) return false;
  std::string expected = Md5(TagInput(type, salt, value));
  // Md5 returns "" on failure, and without the first test that would equal an empty stored tag.
  return !expected.empty() && engine::Prefs::GetString(check, "") == expected;
}

void EncryptedPlayerPrefs::SetInt(std::string_view key, int32_t value) {
  if (!Usable("SetInt")) return;
  engine::Prefs::SetInt(key, value);
  SaveEncryption(key, "int", ValueText(value));
}
void EncryptedPlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!Usable("SetFloat")) return;
  engine::Prefs::SetFloat(key, value);
  SaveEncryption(key, "float", ValueText(value));
}
void EncryptedPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (!Usable("SetString")) return;
  engine::Prefs::SetString(key, value);
  SaveEncryption(key, "string", value);
}

// A missing key reads as 0 here, but with no tag beside it the caller's default is returned.
int32_t EncryptedPlayerPrefs::GetInt(std::string_view key, int32_t def) {
  int32_t v = engine::Prefs::GetInt(key, 0);
  return CheckEncryption(key, "int", ValueText(v)) ? v : def;
}
float EncryptedPlayerPrefs::GetFloat(std::string_view key, float def) {
  float v = engine::Prefs::GetFloat(key, 0.0f);
  return CheckEncryption(key, "float", ValueText(v)) ? v : def;
}
std::string EncryptedPlayerPrefs::GetString(std::string_view key, std::string_view def) {
  std::string v = engine::Prefs::GetString(key, "");
  return CheckEncryption(key, "string", v) ? v : std::string(def);
}

bool EncryptedPlayerPrefs::HasKey(std::string_view key) { return engine::Prefs::HasKey(key); }

void EncryptedPlayerPrefs::DeleteKey(std::string_view key) {
  engine::Prefs::DeleteKey(key);
  engine::Prefs::DeleteKey(CheckKey(key));
  engine::Prefs::DeleteKey(UsedKey(key));
}
