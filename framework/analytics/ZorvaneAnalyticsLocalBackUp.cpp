/*
 * Stores the event queue's text in one file and reads it back. The byte-order mark is added on
 * writing and removed on reading, so callers deal with bare text only. When the content proves
 * unreadable, the file is moved aside instead of being overwritten by the next save.
 */
#include "framework/analytics/ZorvaneAnalyticsLocalBackUp.h"

#include <string_view>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "framework/core/Log.h"

namespace Zorvane::Analytics {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

ZorvaneAnalyticsLocalBackUp::ZorvaneAnalyticsLocalBackUp()
    : path_(engine::Paths::persistentDataPath() / FileName) {}

std::optional<std::string> ZorvaneAnalyticsLocalBackUp::ReadRestoreText() {
  // With an error_code the check does not throw: a path that cannot be examined counts as absent.
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return std::nullopt;
  auto text = engine::ReadFileText(path_);
  if (!text) return std::nullopt;
  // substr clamps to the text's length, so a file shorter than three bytes compares unequal and is
  // returned whole, as is one without the mark.
  if (std::string_view(*text).substr(0, kByteOrderMark.size()) == kByteOrderMark) text->erase(0, kByteOrderMark.size());
  return text;
}

bool ZorvaneAnalyticsLocalBackUp::WriteRestoreText(const std::string& text) {
  std::string content(kByteOrderMark);
  content += text;
  if (engine::WriteFileAtomic(path_, content)) return true;
  Util::Log::Warning("analytics: the restore file could not be written; it keeps its older queue");
  return false;
}

void ZorvaneAnalyticsLocalBackUp::KeepAsideUnreadable() {
  // An empty path is the sign that the move failed.
  const std::filesystem::path aside = engine::KeepCorruptFile(path_);
  if (aside.empty()) {
    Util::Log::Error("analytics: the restore file is unreadable and could not be moved aside");
  } else {
    Util::Log::Error("analytics: the restore file is unreadable; kept as " + aside.filename().string() +
                     ", the queue starts empty");
  }
}

}  // namespace Zorvane::Analytics
