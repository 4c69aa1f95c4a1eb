#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DateTime.h"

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
  /// Headless: the date-time the game clock starts at (local time); nothing: the machine's.
  std::optional<DateTime> now;
  /// Test builds' debug console: the first scene is "DebugTool" (it loads "GameStart").
  bool debugConsole = false;
};

/// Reads a --now value: "YYYY-MM-DDTHH:MM:SS" in local time, optionally with a fraction (".5") and with
/// "Z" (UTC) or an offset ("+09:00"). Nothing for any other text.
std::optional<DateTime> ParseNowOption(const std::string& text);

/// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// The --help text.
std::string UsageText();

}  // namespace app
