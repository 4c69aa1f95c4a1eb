#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvello::LocalData {

/// How a value is stored in the save file.
struct SaveFileOptions {
  bool encrypt = false;  ///< stored encrypted; read back only with the same option
};

/// The save file: a small keyed store of ints and texts in the data folder ("savefile.json" unless
/// opened elsewhere). Every write saves the whole file at once, atomically. A text may be stored
/// encrypted (AES-256-GCM under the "SaveFileKey" of the build settings, bound to its key); it is then
/// read back only with the same option, and a value that does not authenticate reads as absent.
class SaveFile {
 public:
  using Options = SaveFileOptions;

  /// Loads the store from a file. A missing file gives an empty store; an unreadable one is moved
  /// aside (same name + ".corrupt-<time>"), logged, and the store starts empty.
  static void Open(const std::filesystem::path& file);
  /// The file in use (opening the default file on first use).
  static std::filesystem::path file();
  /// Forgets the store and its file (tests; the next use opens the default again).
  static void Close();

  static bool HasKey(std::string_view key);
  /// The int under `key`; nothing when absent or not an int.
  static std::optional<int32_t> LoadInt(std::string_view key);
  /// The text under `key`; nothing when absent, not a text, stored with the other encryption option,
  /// or failing to decrypt.
  static std::optional<std::string> LoadString(std::string_view key, Options options = {});
  /// Stores a value and saves the file; false when it could not be saved (or encrypted).
  static bool SaveInt(std::string_view key, int32_t value);
  static bool SaveString(std::string_view key, std::string_view value, Options options = {});
  static bool DeleteKey(std::string_view key);

  /// The encryption key text (normally from the build settings, read on first need).
  static void SetEncryptionKey(std::string key);
  static void ClearEncryptionKey();
};

}  // namespace Tarvello::LocalData
