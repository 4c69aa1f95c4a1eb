#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Command-line options of the game binary.
struct Options {
  bool headless = false;
  bool help = false;
  std::string dataDir;     ///< preferences and saved files; empty: the default data folder
  std::string assetsDir;   ///< a folder whose files override the packaged assets
  std::optional<uint32_t> seed;
  std::string script;      ///< a script file, "-" for standard input; empty: none
  std::optional<int> level;  ///< start this stage directly
  bool demo = false;         ///< start the engine demo scene instead of the game
  std::string pulse;       ///< an object given one looping scale tween once it is active (measuring aid)
};

/// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// The --help text.
std::string UsageText();

}  // namespace app
