#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchPlayScene.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/GamePlay_ShootManager.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

// Row 0 red; rows 1 and 2 green and 7 greens of row 3 (30 in all); rows 4 to 7 red, 40 bubbles that
// hang only from the greens.
std::string TurnMap() {
  auto row = [](int width, int from, int to, const char* in, const char* out) {
    std::string r;
    for (int x = 0; x < width; ++x) r += (x ? "," : "") + std::string(x >= from && x < to ? in : out);
    return r;
  };
  return row(12, 0, 12, "N3", "0") + "/" + row(11, 0, 11, "N1", "0") + "/" + row(12, 0, 12, "N1", "0") + "/" +
         row(11, 2, 9, "N1", "0") + "/" + row(12, 0, 12, "N3", "0") + "/" + row(11, 0, 11, "N3", "0") + "/" +
         row(12, 0, 12, "N3", "0") + "/" + row(11, 0, 5, "N3", "0");
}

// One whole turn on a stage of its own: a green lands beside the group, the 31 greens pop one by one,
// the 40 reds below fall under physics into the pots, until nothing is pending and play is ready again.
// Reported: the turn's game time over the wall time it took (how many times faster than real time).
void BM_WholeTurnPopAndDrop(benchmark::State& state) {
  const fs::path dir = bench_support::UseBenchStage(
      "turn-bench", 951,
      {{"gid", "951"}, {"balls", "30"}, {"map_data", TurnMap()}, {"cluster_count", "0"}, {"color_count", "N1:100"},
       {"controller", 1}, {"pot_count", "1"}});
  double gameSeconds = 0, popped = 0, dropped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = bench_support::FreshPlayWorld();
    GamePlayScene::Register();
    GamePlayScene::StartLevel(951);
    world->Advance(2.5);  // the opening scroll ends
    auto* finder = world->Find("GamePlay_SameBubbleFinder")->GetComponent<GamePlay_SameBubbleFinder>();
    auto* setter = world->Find("GamePlay_BubbleSetter")->GetComponent<GamePlay_BubbleSetter>();
    // The landed shot: a green in row 3 beside the group.
    Bubble& b = bench_support::LandGreenAt(*setter, 1, 3);
    const double start = world->clock().time();
    state.ResumeTiming();

    finder->CheckSameBubble(b);
    do {
      world->Step(1.0 / 60);
    } while ((GamePlayDatas::DestroyBubble_Count > 0 || GamePlay_DestroyBubble::IS_DESTROY ||
              GamePlayDatas::CURRENT_STATE != GamePlayDatas::STATE_READY) &&
             world->clock().time() - start < 20);

    state.PauseTiming();
    gameSeconds += world->clock().time() - start;
    popped += 31;
    int left = 0;
    for (int y = 4; y < 8; ++y)
      for (int x = 0; x < 12; ++x)
        if (auto* c = GamePlayDatas::Bubble_Tile.At(x, y); c && c->get()) ++left;
    dropped += 40 - left;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["game_s/turn"] = gameSeconds / state.iterations();
  state.counters["dropped/turn"] = dropped / state.iterations();
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  engine::Log::SetStderr(true);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_WholeTurnPopAndDrop)->Unit(benchmark::kMillisecond);

}  // namespace
