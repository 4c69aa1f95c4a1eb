#include <benchmark/benchmark.h>

#include "BenchPlayScene.h"

#include "board/BoardDump.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_BubbleSetter.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

// A play world with the board's scene loaded on an empty stage.
struct PlayWorld {
  engine::World world;
  GamePlay_BubbleSetter* setter = nullptr;
  PlayWorld() {
    bench_support::StartPlayScene(1);
    setter = world.Find("GamePlay_BubbleSetter")->GetComponent<GamePlay_BubbleSetter>();
  }
  ~PlayWorld() { engine::Log::SetStderr(true); }
};

// The build of a full stage from its record: the record read and parsed from the packaged resource,
// the map string placed into pooled bubbles and overlays, the colouring, and the clearing of the
// stage built before (the pool reuses its objects, as between two plays).
void BM_BuildStageFromRecord(benchmark::State& state) {
  PlayWorld play;
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Tarvello::LocalData::MapDataManager::ResetForTests();
    GamePlayDatas::SetLevel(level);
    play.setter->Force_Start();
    benchmark::DoNotOptimize(play.setter->Total_Bubble_Count);
  }
  state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(play.setter->HeldObjectCount()) + " pieces");
}
// Level 63: the largest board (endless); 27: honey chips; 44: crystals; 21: boss honeycombs.
BENCHMARK(BM_BuildStageFromRecord)->Arg(63)->Arg(21)->Arg(27)->Arg(44)->Unit(benchmark::kMicrosecond);

// The same build with the record already cached (only placing and colouring).
void BM_BuildStageCached(benchmark::State& state) {
  PlayWorld play;
  GamePlayDatas::SetLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    play.setter->Force_Start();
    benchmark::DoNotOptimize(play.setter->Total_Bubble_Count);
  }
}
BENCHMARK(BM_BuildStageCached)->Arg(63)->Unit(benchmark::kMicrosecond);

// The driver's dump of a built board.
void BM_DumpBoard(benchmark::State& state) {
  PlayWorld play;
  GamePlayScene::StartLevel(63);
  for (auto _ : state) benchmark::DoNotOptimize(DumpBoard().dump());
}
BENCHMARK(BM_DumpBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
