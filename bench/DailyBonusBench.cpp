#include <benchmark/benchmark.h>

#include <memory>

#include "data/DateTime.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "shell/worldmap/EffectManager.h"
#include "shell/worldmap/WorldMapScene.h"

using namespace engine;

namespace {

// One frame of the world map's logic on the first visit of a day: the daily bonus panel popping in
// (its four-step scale) while three honey coins fly from the panel to the honey counter (their
// two-tween flights, markers and sounds); a new flight starts every 90 frames and the panel pops in
// again, so every frame has both at work. Nothing is drawn. Target: at most 0.05 ms a frame.
void BM_MapFrameWithBonusAndCoins(benchmark::State& state) {
  Log::SetStderr(false);
  Resources::SetRoots({BS_ASSETS_DIR});
  Tarvello::LocalData::MapDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::RuntimeInit();
  Tarvello::LocalData::UserDataManager::Instance()->Data().AttenDateTime = DateTime::MinValue();
  auto world = std::make_unique<World>();
  WorldMapScene::Register();
  Scenes::LoadFirst(WorldMapScene::kName);
  for (int i = 0; i < 3; ++i) world->Step(1.0 / 60);
  GameObject* checker = world->Find("DailyBonusChecker");
  GameObject* panel = world->Find("Panel_DailyBonus");
  int frame = 0;
  int flights = 0;
  for (auto _ : state) {
    if (frame++ % 90 == 0) {
      // The panel pops in again (its checker runs at every enabling) and three coins take off.
      if (checker) {
        checker->SetActive(false);
        checker->SetActive(true);
      }
      EffectManager::CreateEffHoney({0, 0.5f, -60}, 3);
      ++flights;
    }
    world->Step(1.0 / 60);
  }
  state.counters["flights"] = flights;
  state.counters["panel"] = panel && panel->activeInHierarchy() ? 1 : 0;
  state.counters["checker"] = checker ? 1 : 0;
  world.reset();
  Tarvello::LocalData::MapDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::ResetForTests();
}
BENCHMARK(BM_MapFrameWithBonusAndCoins);

}  // namespace
