#include <benchmark/benchmark.h>

#include "BenchPlayScene.h"

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_SameBubbleFinder.h"
#include "board/GameUtils.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

// A play scene whose live board is a full 12 x 200 board of pooled bubbles (11 cells on odd rows).
struct FullBoard {
  engine::World world;
  GamePlay_SameBubbleFinder* finder = nullptr;
  GamePlay_DestroyBubble* destroy = nullptr;
  int bubbles = 0;
  FullBoard() {
    bench_support::StartPlayScene(1);
    finder = world.Find("GamePlay_SameBubbleFinder")->GetComponent<GamePlay_SameBubbleFinder>();
    destroy = world.Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
    engine::Transform& board = world.Find("Bubble_Board")->transform();
    engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
    GamePlayDatas::MaxHeight = 200;
    GamePlayDatas::Bubble_Tile = BubbleGrid(GamePlayDatas::MaxWidth, GamePlayDatas::MaxHeight);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < GameUtils::RowCells(y); ++x) {
        Bubble& b = *pool.Spawn("Yellow_Bubble", &board)->GetComponent<Bubble>();
        b.CurrentBubbleType = static_cast<Define_GamePlay::BubbleType>(1 + (x + y) % 4);
        b.PosX = x;
        b.PosY = y;
        *GamePlayDatas::Bubble_Tile.At(x, y) = engine::Ref<Bubble>(&b);
        ++bubbles;
      }
  }
  ~FullBoard() { engine::Log::SetStderr(true); }
};

// The floating search over a full board: arg 0 every bubble hangs from row 0; arg 1 row 100 is
// empty, so every bubble under it is listed as floating.
void BM_FindFloatingBubble(benchmark::State& state) {
  FullBoard play;
  if (state.range(0) == 1)
    for (int x = 0; x < GamePlayDatas::MaxWidth; ++x) GamePlayDatas::Bubble_Tile.At(x, 100)->reset();
  size_t floating = 0;
  for (auto _ : state) {
    play.destroy->floatingBubbleList.clear();
    play.finder->FindFloatingBubble();
    floating = play.destroy->floatingBubbleList.size();
    benchmark::DoNotOptimize(floating);
  }
  state.SetLabel(std::to_string(play.bubbles) + " bubbles, " + std::to_string(floating) + " floating");
}
BENCHMARK(BM_FindFloatingBubble)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
