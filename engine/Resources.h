#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Read-only game resources by resource path ("MapData/map_1", "LocalData/spec_item"). Paths are looked
/// up in the search roots in order (an override folder before the packaged assets), first as written,
/// then with a known extension added. Paths that leave the root (absolute, "..") are refused.
class Resources {
 public:
  /// Sets the search roots, first wins. Without a call, the packaged assets folder of the build.
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& roots();
  /// Restores the packaged assets folder as the only root.
  static void Reset();

  /// The file behind a resource path, or nothing.
  static std::optional<std::filesystem::path> Locate(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
};

/// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);
/// Writes a file atomically: a temporary file in the same folder, flushed and synced, renamed over the
/// old one, then the folder synced. False (with the old file untouched) on any failure.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view content);
/// Moves an unreadable file out of the way as "<file>.corrupt-<local time>" (with "-N" added when that
/// name is taken) so a fresh file can start without losing it. The new path; empty when the move failed.
std::filesystem::path KeepCorruptFile(const std::filesystem::path& file);
/// Tests only: makes the next atomic writes stop after the temporary file, as a crash would.
void SetAtomicWriteCrashForTests(bool crashBeforeRename);

}  // namespace engine
