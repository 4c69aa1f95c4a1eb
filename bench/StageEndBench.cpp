#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchPlayScene.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_BubbleSetter.h"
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
#include "shell/popups/PopupManager.h"
#include "stage/GamePlay_GameClearManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 952;
constexpr int kRemaining = 60;

// A block of 60 reds on the left (rows 0 to 6, 9 and 8 cells a row) that stays on the board to its end;
// apart from it, two greens at the right end of row 0 and a bee bubble in row 1 that hangs from them
// alone.
std::string StageEndMap() {
  std::string map;
  for (int y = 0; y < 7; ++y) {
    const int width = y % 2 ? 11 : 12, block = y % 2 ? 8 : 9;
    map += y ? "/" : "";
    for (int x = 0; x < width; ++x) {
      const char* cell = x < block ? "N3" : "0";
      if (y == 0 && x >= 10) cell = "N1";
      if (y == 1 && x == 9) cell = "R1:Q1";
      map += (x ? "," : "") + std::string(cell);
    }
  }
  return map;
}

int BoardCount() {
  int n = 0;
  const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (board.At(x, y)->get()) ++n;
  return n;
}

// A cleared stage from its last goal's arrival to the clear popup: the bee arrives with 10 balls left,
// the 60 bubbles left on the board drop into the pots, the 10 balls are fired as bonus shots 2 s later,
// and the popup opens 3 s after everything has landed. Untimed: the stage's start, the green that lands
// beside the greens, the pops and the bee's flight up to 0.1 s before it arrives.
// Reported: the game time simulated over the CPU time it took (how many times faster than real time).
void BM_ClearedStageEndToPopup(benchmark::State& state) {
  const fs::path dir = bench_support::UseBenchStage(
      "stage-end-bench", kLevel,
      {{"gid", std::to_string(kLevel)}, {"balls", "10"}, {"map_data", StageEndMap()}, {"cluster_count", "0"},
       {"color_count", "N1:100"}, {"controller", 1}, {"pot_count", "1,1"}, {"star_point_1", "50"},
       {"star_point_2", "5000"}, {"star_point_3", "20000"}});
  double gameSeconds = 0, left = 0, balls = 0, opened = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = bench_support::FreshPlayWorld();
    PopupManager& popups = PopupManager::CreateInScene(*world);
    GamePlayScene::Register();
    GamePlayScene::StartLevel(kLevel);
    world->Advance(3.1);  // the opening scroll and the goal card end
    auto* finder = world->Find("GamePlay_SameBubbleFinder")->GetComponent<GamePlay_SameBubbleFinder>();
    auto* setter = world->Find("GamePlay_BubbleSetter")->GetComponent<GamePlay_BubbleSetter>();
    auto* clear = world->Find("GamePlay_GameClearManager")->GetComponent<GamePlay_GameClearManager>();
    auto* shoot = world->Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>();
    // The landed shot: a green at the end of row 1, beside the two greens and the bee.
    finder->CheckSameBubble(bench_support::LandGreenAt(*setter, 10, 1));
    // The pops free the bee; it arrives 1.8 s after.
    while (clear->BeforeCollect_Count > 0 && world->clock().time() < 20) world->Step(1.0 / 60);
    world->Advance(1.7);
    left += BoardCount();
    balls += shoot->BallsLeft();
    const double start = world->clock().time();
    state.ResumeTiming();

    do {
      world->Step(1.0 / 60);
    } while (popups.currentPopupType != PopupManager::PopupType::Completed && world->clock().time() - start < 30);

    state.PauseTiming();
    gameSeconds += world->clock().time() - start;
    opened += popups.currentPopupType == PopupManager::PopupType::Completed;
    world.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_s/end"] = gameSeconds / n;
  state.counters["board_left"] = left / n;  // bubbles dropped at the end
  state.counters["bonus_balls"] = balls / n;
  state.counters["popup_opened"] = opened / n;
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  engine::Log::SetStderr(true);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_ClearedStageEndToPopup)->Unit(benchmark::kMillisecond);

}  // namespace
