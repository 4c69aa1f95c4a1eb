#pragma once
#include <filesystem>

#include "framework/analytics/IZorvaneAnalyticsLocalBackUp.h"

namespace Zorvane::Analytics {

/// The restore file "AppEventRestore.json" in the app's data folder, UTF-8 with a byte-order mark.
/// Writes are atomic, so a crash leaves the old file or the new one, never a part.
class ZorvaneAnalyticsLocalBackUp : public IZorvaneAnalyticsLocalBackUp {
 public:
  static constexpr const char* FileName = "AppEventRestore.json";

  /// The file in the current data folder.
  ZorvaneAnalyticsLocalBackUp();
  const std::filesystem::path& path() const { return path_; }

 protected:
  std::optional<std::string> ReadRestoreText() override;
  bool WriteRestoreText(const std::string& text) override;
  void KeepAsideUnreadable() override;

 private:
  std::filesystem::path path_;
};

}  // namespace Zorvane::Analytics
