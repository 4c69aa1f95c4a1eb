#pragma once
#include <filesystem>

namespace engine {

/// Where the game keeps its files. The data folder is $XDG_DATA_HOME/bubble-shooter (or
/// ~/.local/share/bubble-shooter) unless set explicitly (the --data-dir option).
class Paths {
 public:
  /// The persistent data folder (created on first use).
  static std::filesystem::path persistentDataPath();
  /// A folder for files that may be thrown away (below the data folder, "cache").
  static std::filesystem::path temporaryCachePath();
  static void SetDataDir(std::filesystem::path dir);
  /// Forgets an explicit data folder.
  static void Reset();
};

}  // namespace engine
