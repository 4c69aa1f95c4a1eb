#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "obstacles/ObstacleTemplates.h"

namespace {

namespace fs = std::filesystem;

// A play world on a stage of its own: a full board of 20 rows (12 and 11 cells), scrolled so that its
// lowest row sits where play holds it.
struct FullBoardWorld {
  fs::path dir = fs::temp_directory_path() / ("shot-bench-" + std::to_string(::getpid()));
  engine::World world;
  engine::GameObject* slot = nullptr;
  GamePlay_DestroyBubble* destroy = nullptr;

  FullBoardWorld() {
    engine::Log::SetStderr(false);
    std::string map;
    for (int y = 0; y < 20; ++y) {
      if (y) map += "/";
      for (int x = 0; x < (y % 2 ? 11 : 12); ++x) map += (x ? "," : "") + std::string("N") + std::to_string(1 + (x + y) % 4);
    }
    nlohmann::json j = {{"gid", "950"},         {"balls", "30"},       {"map_data", map},
                        {"cluster_count", "0"}, {"color_count", "N1:25,N2:25,N3:25,N4:25"}, {"controller", 1}};
    fs::create_directories(dir / "assets" / "MapData");
    std::ofstream(dir / "assets" / "MapData" / "map_950") << j.dump();
    engine::Resources::SetRoots({dir / "assets", BS_ASSETS_DIR});
    Tarvello::LocalData::MapDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::RuntimeInit();
    engine::Random::InitState(42);
    ObstacleTemplates::Install();
    GamePlayScene::Register();
    GamePlayScene::StartLevel(950);
    world.Advance(2.5);  // the opening scroll ends
    // The shots are the benchmark's own: the queue's two bubbles go back to the pool.
    world.Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>()->Init();
    auto* setter = world.Find("GamePlay_BubbleSetter")->GetComponent<GamePlay_BubbleSetter>();
    world.Find("Bubble_Set")->transform().SetLocalPosition({0, GamePlay_BubbleSetter::ScrollTarget(setter->GetLastPos()), 0});
    slot = world.Find("Shoot_StartPos");
    destroy = world.Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
  }
  ~FullBoardWorld() {
    engine::Log::SetStderr(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// One shot from its release to the end of its turn: the flight frame by frame (fixed steps with the
// probe's ray cast and the physics step), the contact, the snap over the whole live board and the
// landing's turn end. Straight, angled and banked shots in turn; the landed bubble is taken off again
// outside the timing so that every shot meets the same board.
void BM_ShotToTurnEnd(benchmark::State& state) {
  FullBoardWorld play;
  const float angles[] = {0, 20, 340, 60, 300};
  int i = 0, frames = 0, shots = 0, landed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    play.slot->transform().SetLocalEulerAngles({0, 0, angles[i++ % 5]});
    engine::GameObject* o = engine::Pools::Get(Bubble::kPoolName).Spawn("Red_Bubble", &play.slot->transform());
    Bubble& b = *o->GetComponent<Bubble>();
    b.CurrentBubbleType = Define_GamePlay::BubbleType::Red_Bubble;
    b.SetBubbleImg();
    state.ResumeTiming();

    b.Shoot();
    for (int f = 0; f < 300 && b.isShoot; ++f, ++frames) play.world.Step(1.0 / 60);

    state.PauseTiming();
    ++shots;
    landed += b.PosX >= 0;
    if (b.PosX >= 0) play.destroy->ResetBubble(b.PosX, b.PosY);
    else GamePlay_DestroyBubble::ResetToPool(b);
    state.ResumeTiming();
  }
  state.counters["frames/shot"] = shots ? static_cast<double>(frames) / shots : 0;
  state.counters["landed"] = shots ? static_cast<double>(landed) / shots : 0;
}
BENCHMARK(BM_ShotToTurnEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
