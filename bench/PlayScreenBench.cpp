#include <benchmark/benchmark.h>

#include "BenchPlayScene.h"
#include "board/GamePlayScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "stage/Background_Manager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/GamePlay_UIManager.h"
#include "stage/Tutorial_Manager.h"

namespace {

// Level 7: a plain Collect stage with no tutorial.
constexpr int kLevel = 7;

template <class T>
T* On(engine::World& w, const char* name) {
  engine::GameObject* o = w.Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// The play screen's share of a stage start on a level without a tutorial: the boosters' set-up, the
// chapter background (its picture made on the first start and reused), the HUD anchoring and the
// tutorial chooser, as the stage controller and the goal card call them.
void BM_PlayScreenStageStart(benchmark::State& state) {
  auto world = bench_support::FreshPlayWorld();
  bench_support::StartPlayScene(kLevel);
  world->Advance(0.1);
  auto* items = On<GamePlay_ItemManager>(*world, "GamePlay_ItemManager");
  auto* background = On<Background_Manager>(*world, "Background");
  auto* ui = On<GamePlay_UIManager>(*world, "GamePlay_UIManager");
  auto* main = engine::Scenes::GetRoot(GamePlayScene::kName)->GetComponent<GamePlay_Main>();
  main->GetTutorial_Object();
  Tutorial_Manager* tutorial = main->tutorial_Manager.get();
  if (!tutorial) {
    // The tutorial template is not in the pool: a tutorial object of its own in the scene.
    engine::GameObject& o = world->CreateObject("Tutorial_Set", engine::Scenes::GetRoot(GamePlayScene::kName));
    tutorial = &o.AddComponent<Tutorial_Manager>();
    main->tutorial_Manager = engine::Ref<Tutorial_Manager>(tutorial);
  }
  if (!items || !background || !ui) {
    state.SkipWithError("the play scene lacks a play-screen manager");
    return;
  }
  for (auto _ : state) {
    items->Force_Start();
    background->Force_Start();
    ui->Force_Start();
    tutorial->Force_Start();
  }
  benchmark::DoNotOptimize(background->CurrentStageNum);
  world.reset();
  engine::Log::SetStderr(true);
}
BENCHMARK(BM_PlayScreenStageStart)->Unit(benchmark::kMicrosecond);

// The background alone at a stage start: the chapter rule and the cached picture.
void BM_BackgroundStageStart(benchmark::State& state) {
  auto world = bench_support::FreshPlayWorld();
  bench_support::StartPlayScene(kLevel);
  auto* background = On<Background_Manager>(*world, "Background");
  if (!background) {
    state.SkipWithError("no background");
    return;
  }
  for (auto _ : state) background->Force_Start();
  world.reset();
  engine::Log::SetStderr(true);
}
BENCHMARK(BM_BackgroundStageStart)->Unit(benchmark::kMicrosecond);

}  // namespace
