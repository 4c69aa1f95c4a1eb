#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Preferences with an integrity tag: beside each value K it stores K + "_encryption_check" (an MD5
/// tag over the kind, the build's private key, a salt and the value) and K + "_used_key" (the salt's
/// index). A value changed outside the game reads back as the caller's default. The private key and the
/// salts are secrets of the build, installed at start (DontDestroy_Set) and never logged. Nothing here
/// writes the preferences out.
class EncryptedPlayerPrefs {
 public:
  static constexpr int kSaltCount = 5;

  /// Installs the private key (20 letters and digits) and the five salts (8 letters and digits each,
  /// all different). False, installing nothing, when they do not have that form.
  static bool SetKeys(std::string privateKey, std::vector<std::string> salts);
  /// Reads the key and salts from the build settings ("EncryptedPlayerPrefsPrivateKey",
  /// "EncryptedPlayerPrefsSalts") and installs them; false (logged by name only) when they are unusable.
  static bool InstallFromBuildSettings();
  /// True once a key and salts are installed.
  static bool HasKeys();
  /// Forgets the installed key and salts (tests).
  static void ClearKeys();

  /// Store the value, then its tag. Before the keys are installed nothing is stored (logged).
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  /// The stored value when its tag checks out, else the default (0, 0 or "").
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  /// Whether the value's own preference exists.
  static bool HasKey(std::string_view key);
  /// Deletes the value, its tag and its salt index.
  static void DeleteKey(std::string_view key);

  /// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
  static std::string Md5(std::string_view strToEncrypt);
  /// The value text the tag covers: decimal for an int, floor(value * 1000) for a float, the text itself.
  static std::string ValueText(int32_t value);
  static std::string ValueText(float value);

  /// Stores the tag of `value` (the value text) for `key` with a random salt; `type` is "int", "float"
  /// or "string".
  static void SaveEncryption(std::string_view key, std::string_view type, std::string_view value);
  /// Whether the stored tag of `key` matches `value` (the value text of what was read).
  static bool CheckEncryption(std::string_view key, std::string_view type, std::string_view value);
};
