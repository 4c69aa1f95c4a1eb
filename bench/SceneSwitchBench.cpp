#include <benchmark/benchmark.h>

#include "BenchPlayScene.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/StartUpScenes.h"
#include "shell/popups/PopupManager.h"

namespace {

using Wimbro2::GameStart::SceneManager;

// The switch from the world map to play with shipped level 1: the call (loading screen up, popups
// closed) and the frame that shows the play root and runs the stage start. Target: at most 3 ms. The
// way back to the map runs outside the timing.
void BM_WorldMapToGamePlaySwitch(benchmark::State& state) {
  auto world = bench_support::FreshPlayWorld();
  engine::Log::SetStderr(false);
  engine::Resources::SetRoots({BS_ASSETS_DIR});
  GamePlayScene::Register();
  StartUpScenes::SetSplashSeconds(-1);
  StartUpScenes::Register();
  engine::Scenes::LoadFirst("GameStart");
  StartUpScenes::SetSplashSeconds(2.0f);
  SceneManager* scenes = Core::sceneManager();
  if (!scenes) {
    state.SkipWithError("no scene manager");
    return;
  }
  scenes->LoadScenesNow(SceneManager::SceneType::WorldMap);
  GameStartDatas::isStartingCompleted = true;
  scenes->LoadScene(SceneManager::SceneType::WorldMap);
  world->Advance(0.1);
  GamePlayDatas::SetLevel(1);
  // A first stage start outside the timing: its one-time preloading is not what a switch costs.
  scenes->LoadScene(SceneManager::SceneType::GamePlay);
  world->Advance(0.1);
  for (auto _ : state) {
    state.PauseTiming();
    scenes->LoadScene(SceneManager::SceneType::WorldMap);
    world->Step(1.0 / 60);
    GamePlayDatas::SetLevel(1);
    state.ResumeTiming();
    scenes->LoadScene(SceneManager::SceneType::GamePlay);
    world->Step(1.0 / 60);
  }
  if (scenes->currentSceneType != SceneManager::SceneType::GamePlay) state.SkipWithError("play was not shown");
  world.reset();
  engine::Log::SetStderr(true);
}
BENCHMARK(BM_WorldMapToGamePlaySwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
