#include <benchmark/benchmark.h>

#include <memory>

#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ListView.h"
#include "shell/worldmap/WorldMapScene.h"

using namespace engine;

namespace {

// One frame of the world map while a press drags its grid of the 64 packaged stages (16 rows of four
// level buttons) up and back over the whole content: the input, the drag, the layout, the recycling
// of rows and the refill of their buttons from the stage and player records (nothing is drawn).
// Target: at most 0.1 ms a frame.
void BM_WorldMapDragFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Resources::SetRoots({BS_ASSETS_DIR});
  Tarvello::LocalData::MapDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::ResetForTests();
  auto world = std::make_unique<World>();
  // A player half-way: levels 1 to 30 cleared with stars, so rows show open, next and locked levels.
  auto& data = Tarvello::LocalData::UserDataManager::Instance()->Data();
  data.GID.SetValue(30);
  for (int level = 1; level <= 30; ++level) {
    auto item = std::make_shared<Tarvello::LocalData::USER_GAME_ITEM>();
    item->gid = level;
    item->star_point = 1 + level % 3;
    data.UserGame.Set(level, item);
  }
  WorldMapScene::Register();
  GameObject* root = Scenes::LoadFirst(WorldMapScene::kName);
  for (int i = 0; i < 3; ++i) world->Step(1.0 / 60);
  auto* list = root->transform().Find("Scroller")->gameObject().GetComponent<ListView>();
  // The press lands in the middle of the grid's view (15 pixels below the screen's middle).
  Input::InjectPress({320, 465});
  world->Step(1.0 / 60);
  const float travel = list->maxScrollPosition();
  int frame = 0;
  for (auto _ : state) {
    // Up and back over the whole content in 40 frames.
    int phase = frame++ % 40;
    float step = travel / 20;
    float y = phase < 20 ? 465.0f + step * phase : 465.0f + step * (40 - phase);
    Input::InjectMove({320, y});
    world->Step(1.0 / 60);
  }
  benchmark::DoNotOptimize(list->scrollPosition());
  state.counters["rows built"] = static_cast<double>(list->activeCount() + list->recycledCount());
  Input::InjectRelease({320, 465});
  world->Step(1.0 / 60);
  world.reset();
  Tarvello::LocalData::MapDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::ResetForTests();
}
BENCHMARK(BM_WorldMapDragFrame);

}  // namespace
