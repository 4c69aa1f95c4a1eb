#include <benchmark/benchmark.h>

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_AimLine.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_ShootManager.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"

namespace {

// The play scene with a full 12 x 20 board and a long-guide line of 40 dots, aimed 20 degrees left.
// `boardRise` lifts the board holder: at 0 the line meets the board at its first dot above world y 0;
// lifted so that its lowest row is out of reach, every dot above y 0 is tested against every bubble.
struct AimWorld {
  engine::World world;
  GamePlay_AimLine* line = nullptr;
  explicit AimWorld(float boardRise) {
    engine::Log::SetStderr(false);
    engine::Resources::SetRoots({BS_ASSETS_DIR});
    Tarvello::LocalData::MapDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::RuntimeInit();
    engine::Random::InitState(42);
    GamePlayScene::Register();
    GamePlayDatas::SetLevel(1);
    engine::Scenes::LoadFirst(GamePlayScene::kName);
    world.Step(1.0 / 60);
    auto* setter = world.Find("GamePlay_BubbleSetter")->GetComponent<GamePlay_BubbleSetter>();
    engine::Transform& board = world.Find("Bubble_Board")->transform();
    world.Find("Bubble_Set")->transform().SetLocalPosition({0, boardRise, 0});
    GamePlayDatas::Bubble_Tile = BubbleGrid(12, 20);
    const char* colours[] = {"Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble"};
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < (y % 2 ? 11 : 12); ++x) {
        engine::GameObject* o = engine::Pools::Get(Bubble::kPoolName).Spawn(colours[(x + y) % 4], &board);
        Bubble* b = o->GetComponent<Bubble>();
        b->PosX = x;
        b->PosY = y;
        setter->SetBubble_PosXY(x, y, o->transform());
        GamePlayDatas::Bubble_Tile(x, y) = engine::Ref<Bubble>(b);
      }
    auto* shoot = world.Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>();
    shoot->CurrentReadyBubbleType = Define_GamePlay::BubbleType::Green_Bubble;
    engine::GameObject* canon = world.Find("Canon_Top");
    canon->transform().SetLocalEulerAngles({0, 0, 20});
    line = canon->GetComponent<GamePlay_AimLine>();
    line->Force_Start();
    line->isLongGuideLine = true;
    line->m_iMaxDotsCount = 40;
    line->FirstDrawGuideLine();
  }
  ~AimWorld() { engine::Log::SetStderr(true); }
};

// One placing of the 40 dots (the aim line's work in a frame), the remembered end forgotten first
// as after a turn of the cannon, so that the whole walk runs each time.
void BM_AimLineFrame(benchmark::State& state) {
  AimWorld aim(static_cast<float>(state.range(0)) / 100.0f);
  for (auto _ : state) {
    aim.line->m_resultBubble.reset();
    aim.line->m_prevResultBubble.reset();
    aim.line->m_iIndexForLimit = static_cast<int>(aim.line->potList.size());
    aim.line->DrawGuideLine();
    benchmark::DoNotOptimize(aim.line->m_iIndexForLimit);
  }
  state.counters["met"] = aim.line->m_bIsCollisionWithBubbles ? 1 : 0;
  state.counters["limit"] = aim.line->m_iIndexForLimit;
  state.SetLabel(state.range(0) == 0 ? "full board, line meets it" : "full board out of reach, every dot walks it");
}
BENCHMARK(BM_AimLineFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
