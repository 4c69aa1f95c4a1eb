// The insects' share of a turn's end on a big board: the colours left, the riders' and crystals' turn and
// the four spreads; and a boss attack there (its candidates, ten changes, ten projectiles started).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchPlayScene.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_DestroyBubble.h"
#include "board/GamePlay_ShootManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "obstacles/Obstacle_Ladybug.h"
#include "obstacles/Obstacle_Mite.h"
#include "obstacles/Obstacle_Mosquito.h"

namespace {

namespace fs = std::filesystem;
using BT = Define_GamePlay::BubbleType;

// A board of 60 rows holding 400 bubbles from the top: random colours, every 20th a crystal, and a
// honeycomb for the Boss stage's goal.
std::string BigMap() {
  std::string map;
  int placed = 0, crystals = 0;
  for (int y = 0; y < 60; ++y) {
    const int width = (y & 1) ? 11 : 12;
    std::string row;
    for (int x = 0; x < width; ++x) {
      std::string cell = "0";
      if (placed < 400) {
        cell = (placed % 20 == 10 && crystals < 20) ? (++crystals, "R1:O48") : (placed == 5 ? "R1:F1" : "R1");
        ++placed;
      }
      row += (x ? "," : "") + cell;
    }
    map += (y ? "/" : "") + row;
  }
  return map;
}

nlohmann::json BigStage(int level, int controller, const char* goal) {
  return {{"gid", std::to_string(level)}, {"balls", "60"},         {"map_data", BigMap()},
          {"cluster_count", "0"},         {"controller", controller}, {"pot_count", goal},
          {"color_count", "N1:25,N2:25,N3:25,N4:25"}};
}

GamePlay_DestroyBubble& Destroy(engine::World& w) {
  return *w.Find("GamePlay_DestroyBubble")->GetComponent<GamePlay_DestroyBubble>();
}

// A stage of 40 full rows of random colours, started as `level` in a fresh world; its folder in `dir`.
std::unique_ptr<engine::World> StartFullBoard(int level, const char* name, fs::path& dir) {
  std::string map;
  for (int y = 0; y < 40; ++y)
    map += (y ? "/" : "") + std::string((y & 1) ? "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1" : "R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1");
  nlohmann::json record = BigStage(level, 1, "1");
  record["map_data"] = map;
  dir = bench_support::UseBenchStage(name, level, record);
  auto world = bench_support::FreshPlayWorld();
  GamePlayScene::Register();
  GamePlayScene::StartLevel(level);
  world->Advance(3.2);
  return world;
}

// The rider on `host`, if any, gets its count back so that it never leaves or spoils its host.
void RestoreRiderCount(Bubble& host) {
  if (auto* r = host.LadyBug_Transform ? host.LadyBug_Transform->GetComponent<Obstacle_Ladybug>() : nullptr)
    r->Ladybug_HP = Obstacle_Ladybug::kStartCount;
  if (auto* r = host.Mosquito_Transform ? host.Mosquito_Transform->GetComponent<Obstacle_Mosquito>() : nullptr)
    r->Mosquito_HP = Obstacle_Mosquito::kStartCount;
  if (auto* r = host.Mite_Transform ? host.Mite_Transform->GetComponent<Obstacle_Mite>() : nullptr)
    r->Mite_HP = Obstacle_Mite::kStartCount;
}

// `n` riders on the lowest candidates, the kinds taken in turn from `kinds`.
std::vector<engine::Ref<Bubble>> PutRiders(GamePlay_DestroyBubble& destroy, int n,
                                           std::vector<void (GamePlay_DestroyBubble::*)(Bubble&)> kinds) {
  std::vector<engine::Ref<Bubble>> hosts;
  GamePlay_DestroyBubble::BubbleList candidates = destroy.RiderCandidates();
  for (int i = 0; i < n && i < static_cast<int>(candidates.size()); ++i) {
    Bubble& b = *candidates[candidates.size() - 1 - i].get();
    (destroy.*kinds[static_cast<size_t>(i) % kinds.size()])(b);
    hosts.emplace_back(&b);
  }
  return hosts;
}

// The bookkeeping of one turn's end with 40 riders (ten of each kind on the lowest rows) and 20 crystals.
// Between the rounds the riders the spreads brought are released and the 40 get their counts back, so
// every round sees the same board.
void BM_InsectTurnBookkeeping(benchmark::State& state) {
  const fs::path dir = bench_support::UseBenchStage("insect-bench", 952, BigStage(952, 1, "1"));
  auto world = bench_support::FreshPlayWorld();
  GamePlayScene::Register();
  GamePlayScene::StartLevel(952);
  world->Advance(3.2);
  GamePlay_DestroyBubble& destroy = Destroy(*world);

  // Ten of each rider on plain bubbles of the lowest rows.
  std::set<const Bubble*> hosts;
  for (const auto& h : PutRiders(destroy, 40,
                                 {&GamePlay_DestroyBubble::MakeLadyBubble, &GamePlay_DestroyBubble::MakeMosquitoBubble,
                                  &GamePlay_DestroyBubble::MakeMiteBubble, &GamePlay_DestroyBubble::MakeFireFlyBubble}))
    hosts.insert(h.get());
  auto isHost = [&hosts](const Bubble* b) { return hosts.count(b) > 0; };

  int spread = 0;
  for (auto _ : state) {
    destroy.CheckRemainBubbleColorCount();
    destroy.CheckObstacleCount();
    destroy.SetLadyBubble();
    destroy.SetMosquitoBubble();
    destroy.SetMiteBubble();
    destroy.SetFireFlyBubble();

    state.PauseTiming();
    const BubbleGrid& board = GamePlayDatas::Bubble_Tile;
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x) {
        Bubble* b = board.At(x, y)->get();
        if (!b) continue;
        if (!isHost(b)) {
          spread += b->isLadybug + b->isMosquito + b->isMite + b->isFireFly;
          b->ReleaseOverlays();
          b->isLadybug = b->isMosquito = b->isMite = b->isFireFly = false;
          b->CurrentObstacle = Define_GamePlay::CurrentObstacle::None;
          continue;
        }
        RestoreRiderCount(*b);
      }
    destroy.isLadybug = destroy.isMosquito = destroy.isMite = destroy.isFireFly = false;
    state.ResumeTiming();
  }
  state.counters["spread/turn"] = static_cast<double>(spread) / static_cast<double>(state.iterations());
  world.reset();
  engine::Log::SetStderr(true);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_InsectTurnBookkeeping)->Unit(benchmark::kMicrosecond);

// The riders' turn alone on a 12 × 40 board with 30 riders (riders on the lowest rows), their counts
// given back between rounds so that none leaves or spoils its host.
void BM_RidersTurn(benchmark::State& state) {
  fs::path dir;
  auto world = StartFullBoard(954, "riders-bench", dir);
  GamePlay_DestroyBubble& destroy = Destroy(*world);
  const std::vector<engine::Ref<Bubble>> hosts =
      PutRiders(destroy, 30, {&GamePlay_DestroyBubble::MakeLadyBubble, &GamePlay_DestroyBubble::MakeMosquitoBubble,
                              &GamePlay_DestroyBubble::MakeMiteBubble});
  for (auto _ : state) {
    destroy.CheckObstacleCount();
    state.PauseTiming();
    for (const auto& h : hosts) {
      Bubble* b = h.get();
      if (!b) continue;
      RestoreRiderCount(*b);
    }
    state.ResumeTiming();
  }
  world.reset();
  engine::Log::SetStderr(true);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_RidersTurn)->Unit(benchmark::kMicrosecond);

// One 1/60 s step (no drawing) of a stage with 20 flies, 6 moths, 2 scorpions and 30 riders about.
void BM_StepWithInsectsAbout(benchmark::State& state) {
  fs::path dir;
  auto world = StartFullBoard(955, "step-bench", dir);
  GamePlay_DestroyBubble& destroy = Destroy(*world);
  Bubble& anyBubble = *Bubble::AtCell(0, 0);
  for (int i = 0; i < 20; ++i) destroy.CheckObstacleBubble(Define_GamePlay::ObstacleType::O1, anyBubble);
  for (int i = 0; i < 6; ++i) destroy.CheckObstacleBubble(Define_GamePlay::ObstacleType::O14, anyBubble);
  for (int i = 0; i < 2; ++i) destroy.CheckObstacleBubble(Define_GamePlay::ObstacleType::O4, anyBubble);
  PutRiders(destroy, 30, {&GamePlay_DestroyBubble::MakeLadyBubble, &GamePlay_DestroyBubble::MakeMosquitoBubble,
                          &GamePlay_DestroyBubble::MakeFireFlyBubble});
  world->Advance(2.5);  // past the appear states
  for (auto _ : state) world->Step(1.0 / 60);
  world.reset();
  engine::Log::SetStderr(true);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_StepWithInsectsAbout)->Unit(benchmark::kMillisecond);

// The queen's attack on the big board: the candidates of the lowest ten rows, ten colour changes and
// their ten projectiles started. Between rounds the projectiles land and the turn comes back.
void BM_BossAttack(benchmark::State& state) {
  const fs::path dir = bench_support::UseBenchStage("boss-bench", 953, BigStage(953, GamePlayDatas::GameMode_Boss, "0,10"));
  auto world = bench_support::FreshPlayWorld();
  GamePlayScene::Register();
  GamePlayScene::StartLevel(953);
  world->Advance(3.2);
  auto& shoot = *world->Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>();
  for (auto _ : state) {
    state.PauseTiming();
    GamePlayDatas::CURRENT_STATE = GamePlayDatas::STATE_READY;
    shoot.Shooting_Count = 5;
    state.ResumeTiming();

    shoot.Check_BossMode_ShootingCount();

    state.PauseTiming();
    world->Advance(1.5);
    state.ResumeTiming();
  }
  world.reset();
  engine::Log::SetStderr(true);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_BossAttack)->Unit(benchmark::kMicrosecond);

}  // namespace
