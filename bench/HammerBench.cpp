#include <benchmark/benchmark.h>

#include "BenchPlayScene.h"

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GameUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "stage/GamePlay_ItemManager.h"

namespace {

// A play scene whose live board is a full 12 x 20 board (11 cells on odd rows), every tenth bubble a
// kind the hammer leaves down.
struct HammerBoard {
  engine::World world;
  GamePlay_ItemManager* items = nullptr;
  int bubbles = 0;
  HammerBoard() {
    bench_support::StartPlayScene(1);
    items = GamePlay_ItemManager::FindInstance();
    engine::Transform& board = world.Find("Bubble_Board")->transform();
    engine::Pool& pool = engine::Pools::Get(Bubble::kPoolName);
    for (int y = 0; y < GamePlayDatas::Bubble_Tile.height(); ++y)
      for (int x = 0; x < GamePlayDatas::Bubble_Tile.width(); ++x)
        if (Bubble* b = GamePlayDatas::Bubble_Tile.At(x, y)->get()) {
          GamePlayDatas::Bubble_Tile.At(x, y)->reset();
          pool.Despawn(b->gameObject());
        }
    GamePlayDatas::MaxHeight = 20;
    GamePlayDatas::Bubble_Tile = BubbleGrid(GamePlayDatas::MaxWidth, GamePlayDatas::MaxHeight);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < GameUtils::RowCells(y); ++x) {
        Bubble& b = *pool.Spawn("Yellow_Bubble", &board)->GetComponent<Bubble>();
        const int n = y * 12 + x;
        b.CurrentBubbleType = n % 10 == 0 ? Define_GamePlay::BubbleType::Q1
                                          : static_cast<Define_GamePlay::BubbleType>(1 + n % 4);
        b.PosX = x;
        b.PosY = y;
        b.transform().SetLocalPosition({x * 0.53f + (y & 1) * 0.265f, y * -0.45f, 0});
        *GamePlayDatas::Bubble_Tile.At(x, y) = engine::Ref<Bubble>(&b);
        ++bubbles;
      }
  }
  ~HammerBoard() { engine::Log::SetStderr(true); }
};

// The hammer's targets raised in front of the dark layer and lowered again, as one arming and strike
// do (aim: 0.05 ms).
void BM_HammerLiftAndRestore(benchmark::State& state) {
  HammerBoard play;
  size_t raised = 0;
  for (auto _ : state) {
    play.items->LiftHammerTargets();
    raised = play.items->Hammer_Bubbles.size();
    play.items->LowerHammerTargets();
    benchmark::DoNotOptimize(raised);
  }
  state.SetLabel(std::to_string(play.bubbles) + " bubbles, " + std::to_string(raised) + " raised");
}
BENCHMARK(BM_HammerLiftAndRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
