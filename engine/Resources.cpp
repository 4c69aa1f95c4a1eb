/*
 * Finds and reads resource files under a list of root folders, and replaces files on disk so that
 * the old content stays until the new is complete. LoadBytes builds on LoadText, which joins
 * Locate and ReadFileText. The root list is shared static state, so changing it affects the
 * lookups that follow.
 */
#include "engine/Resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

#ifndef BS_DEFAULT_ASSETS_DIR
#define BS_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {
std::vector<std::filesystem::path>& Roots() {
  static std::vector<std::filesystem::path> r{BS_DEFAULT_ASSETS_DIR};
  return r;
}
// Judges the text part by part without touching the disk: "a/../b" is refused although it stays
// inside the root, while "a..b" passes.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::filesystem::path p(path);
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
// The order decides between files of one root: with map_1.json and map_1.txt present, "map_1"
// finds the .json.
constexpr const char* kExtensions[] = {".json", ".txt", ".bytes", ".png", ".wav", ".ogg"};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // A write may take only part of the data; the loop drops what was taken and goes on with the
    // rest.
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) { Roots() = std::move(roots); }
const std::vector<std::filesystem::path>& Resources::roots() { return Roots(); }
void Resources::Reset() { Roots() = {BS_DEFAULT_ASSETS_DIR}; }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) {
  if (!SafeRelative(path)) return std::nullopt;
  std::error_code ec;
  for (auto& root : Roots()) {
    std::filesystem::path base = root / std::filesystem::path(path);
    if (std::filesystem::is_regular_file(base, ec)) return base;
    // Each root is tried with all extensions before the next root, so map_1.txt in the first root
    // beats map_1.json in the second.
    for (const char* ext : kExtensions) {
      std::filesystem::path p = base;
      // Appends rather than replaces: "v1.2" becomes "v1.2.json".
      p += ext;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets the fail state on `ss`, not on `in`, so it yields an empty string and not
  // nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Locate(path);
  if (!file) return std::nullopt;
  return ReadFileText(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

namespace {
bool gCrashBeforeRename = false;
}
void SetAtomicWriteCrashForTests(bool crash) { gCrashBeforeRename = crash; }

std::filesystem::path KeepCorruptFile(const std::filesystem::path& file) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::error_code ec;
  std::filesystem::path aside = file;
  aside += std::string(".corrupt-") + stamp;
  // Renaming onto an existing file would replace it, so taken names are stepped over.
  for (int i = 1; std::filesystem::exists(aside, ec); ++i) {
    aside = file;
    aside += std::string(".corrupt-") + stamp + "-" + std::to_string(i);
  }
  std::filesystem::rename(file, aside, ec);
  return ec ? std::filesystem::path{} : aside;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view content) {
  std::error_code ec;
  // A bare file name has no parent; "." gives the sync below a folder to open.
  std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::filesystem::create_directories(dir, ec);
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  // Truncating clears what an interrupted write left behind. A newly created file is for its owner
  // only, and keeps that mode through the rename.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  // Synced before the rename, or a power loss could leave the final name on incomplete content.
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  // The close comes first in the expression so that it also runs after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::Error("cannot write " + tmp.string() + ": " + std::strerror(errno));
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (gCrashBeforeRename) return false;
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    Log::Error("cannot replace " + file.string() + ": " + std::strerror(errno));
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // Syncing the folder makes the rename itself last through a power loss.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
