/*
 * Works out the data folder anew on each call and creates it before returning it. The only state
 * is one function-local path, where empty means that no folder was set explicitly.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {
std::filesystem::path& Explicit() {
  static std::filesystem::path p;
  return p;
}
std::filesystem::path DefaultDir() {
  // A variable set to an empty string counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "bubble-shooter";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "bubble-shooter";
  return std::filesystem::temp_directory_path() / "bubble-shooter";
}
std::filesystem::path Ensure(std::filesystem::path p) {
  std::error_code ec;
  // With the error code a failed creation does not throw; the path is returned either way.
  std::filesystem::create_directories(p, ec);
  return p;
}
}  // namespace

std::filesystem::path Paths::persistentDataPath() {
  return Ensure(Explicit().empty() ? DefaultDir() : Explicit());
}
std::filesystem::path Paths::temporaryCachePath() { return Ensure(persistentDataPath() / "cache"); }
void Paths::SetDataDir(std::filesystem::path dir) { Explicit() = std::move(dir); }
void Paths::Reset() { Explicit().clear(); }

}  // namespace engine
