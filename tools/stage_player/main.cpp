// Plays stages headless, one JSON line per stage and seed (see StagePlayer.h).
//
//   stage_player [--levels A-B] [--seeds N] [--first-seed S] [--data-dir DIR] [--assets DIR]
#include <filesystem>
#include <iostream>
#include <string>

#include "data/MapDataManager.h"
#include "engine/Log.h"
#include "tools/stage_player/StagePlayer.h"

// Reads option and value pairs, then runs every level in the range with each seed in turn, giving
// each run an empty save directory that is deleted once its result is printed.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int first = 1, last = 0, seeds = 1;
  uint32_t firstSeed = 1;
  // The process id keeps the default directories of simultaneous runs apart.
  fs::path dataDir = fs::temp_directory_path() / ("stage-player-" + std::to_string(::getpid()));
  fs::path assets;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--levels") {
      auto dash = v.find('-');
      first = std::stoi(v.substr(0, dash));
      // "3-7" gives levels 3 to 7; a plain "5" gives 5 to 5.
      last = dash == std::string::npos ? first : std::stoi(v.substr(dash + 1));
    } else if (k == "--seeds") {
      seeds = std::stoi(v);
    } else if (k == "--first-seed") {
      firstSeed = static_cast<uint32_t>(std::stoul(v));
    } else if (k == "--data-dir") {
      dataDir = v;
    } else if (k == "--assets") {
      assets = v;
    } else {
      std::cerr << "usage: stage_player [--levels A-B] [--seeds N] [--first-seed S] [--data-dir DIR] [--assets DIR]\n";
      return 2;
    }
  }
  engine::Log::SetStderr(false);
  // Without --levels, last is still 0 and the range runs from 1 to the highest stage.
  if (last == 0) last = Tarvello::LocalData::MapDataManager::Instance()->GetMaxStage();
  for (int level = first; level <= last; ++level)
    for (int s = 0; s < seeds; ++s) {
      fs::path dir = dataDir / (std::to_string(level) + "-" + std::to_string(s));
      fs::remove_all(dir);
      // With --first-seed 10 and --seeds 3 the seeds are 10, 11 and 12, while the directory
      // suffixes are 0, 1 and 2.
      std::cout << stage_player::PlayOne(level, firstSeed + static_cast<uint32_t>(s), dir, assets).dump() << std::endl;
      fs::remove_all(dir);
    }
  fs::remove_all(dataDir);
  return 0;
}
