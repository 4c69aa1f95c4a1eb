#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The settings of the build (keys, salts, ad unit ids, server and store addresses), read from the
/// packaged resource "Settings/build_settings". The values are secrets or ids of the build: callers must
/// never log them.
class BuildSettings {
 public:
  /// Reads the settings resource. Runs on the first lookup if nobody called it; a missing or malformed
  /// file is logged once and gives no settings.
  static void Load();
  /// A text setting, or nothing when it is absent or not a text.
  static std::optional<std::string> GetString(std::string_view key);
  /// A list-of-texts setting, or nothing when it is absent or not a list of texts.
  static std::optional<std::vector<std::string>> GetStringList(std::string_view key);
  /// An object setting (a settings asset kept under its name) as its JSON text, or nothing when it is
  /// absent or not an object.
  static std::optional<std::string> GetObject(std::string_view key);
  /// Forgets what was read, so the next lookup reads the resource again (tests, a changed asset root).
  static void Reset();
};
