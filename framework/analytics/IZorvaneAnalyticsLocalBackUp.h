#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Zorvane::Analytics {

/// The collector's restore file: what it holds is read back as a T, and replaced by an object's JSON.
class IZorvaneAnalyticsLocalBackUp {
 public:
  virtual ~IZorvaneAnalyticsLocalBackUp() = default;

  /// The file's content as a T; nothing when the file is missing or empty. A file that is not JSON of a
  /// T is moved aside (so it is not lost and not read again) and gives nothing.
  template <class T>
  std::optional<T> LoadRestoreData() {
    auto text = ReadRestoreText();
    if (!text || text->empty()) return std::nullopt;
    try {
      return nlohmann::json::parse(*text).get<T>();
    } catch (const nlohmann::json::exception&) {
      KeepAsideUnreadable();
      return std::nullopt;
    }
  }

  /// Replaces the file's content by the JSON of `target`. False when it could not be written (the old
  /// file stays as it was).
  template <class T>
  bool SaveRestoreFile(const T& target) {
    return WriteRestoreText(nlohmann::json(target).dump());
  }
  /// Replaces the file's content by `json`, a JSON text already written.
  bool SaveRestoreText(const std::string& json) { return WriteRestoreText(json); }

 protected:
  /// The file's text without a leading byte-order mark; nothing when there is no file.
  virtual std::optional<std::string> ReadRestoreText() = 0;
  virtual bool WriteRestoreText(const std::string& text) = 0;
  /// Moves the unreadable file out of the way.
  virtual void KeepAsideUnreadable() = 0;
};

}  // namespace Zorvane::Analytics
