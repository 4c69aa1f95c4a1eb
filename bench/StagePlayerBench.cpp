// The headless stage player over the shipped set: every stage played once (seed 1), each in a game of
// its own, start-up included. Reported: the game seconds played over the time it took (how many times
// faster than real time) and the stages a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/MapDataManager.h"
#include "engine/Log.h"
#include "tools/stage_player/StagePlayer.h"

namespace {

namespace fs = std::filesystem;

void BM_PlayerRunOfShippedSet(benchmark::State& state) {
  engine::Log::SetStderr(false);
  const int levels = Tarvello::LocalData::MapDataManager::Instance()->GetMaxStage();
  const fs::path data = fs::temp_directory_path() / ("bs-bench-player-" + std::to_string(::getpid()));
  double gameSeconds = 0;
  int played = 0;
  for (auto _ : state) {
    for (int level = 1; level <= levels; ++level) {
      state.PauseTiming();
      fs::remove_all(data);
      state.ResumeTiming();
      nlohmann::json r = stage_player::PlayOne(level, 1, data, BS_ASSETS_DIR);
      gameSeconds += r.value("time", 0.0);
      ++played;
    }
  }
  state.counters["game_s"] = gameSeconds / state.iterations();
  state.counters["stages"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  std::error_code ec;
  fs::remove_all(data, ec);
  engine::Log::SetStderr(true);
}
BENCHMARK(BM_PlayerRunOfShippedSet)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
