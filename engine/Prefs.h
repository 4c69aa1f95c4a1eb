#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The player's key-value preferences: ints, floats and texts under text keys, kept in one file
/// ("prefs.json" in the data folder unless opened elsewhere). Changes stay in memory until Save.
/// A key holds one kind of value; reading it as another kind answers the default.
class Prefs {
 public:
  /// Loads the preferences from a file. A missing file gives empty preferences; an unreadable or
  /// corrupt one is moved aside (same name + ".corrupt-<time>"), logged, and the preferences start empty.
  static void Open(const std::filesystem::path& file);
  /// The file in use (opening the default file on first use).
  static std::filesystem::path file();
  /// Drops the in-memory values and forgets the file (tests; the next use opens the default again).
  static void Close();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes every value to the file atomically; false when it could not be written.
  static bool Save();
  /// The preferences as one JSON object of key to value (for the headless driver).
  static std::string ToJson();
};

}  // namespace engine
