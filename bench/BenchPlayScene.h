#pragma once
// The play scene for the benchmarks: the packaged assets, fresh records, quiet logs, a fixed seed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_BubbleSetter.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/World.h"
#include "data/MapDataManager.h"
#include "data/UserDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace bench_support {

/// Starts `level` in the current world's play scene, with the log quiet.
inline void StartPlayScene(int level) {
  engine::Log::SetStderr(false);
  engine::Resources::SetRoots({BS_ASSETS_DIR});
  Tarvello::LocalData::MapDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::RuntimeInit();
  engine::Random::InitState(42);
  GamePlayScene::Register();
  GamePlayScene::StartLevel(level);
}

/// Writes `record` as the stage record of `level` in a temporary assets folder of its own, put in front of
/// the packaged assets, and quiets the log; returns the folder (the caller removes it).
inline std::filesystem::path UseBenchStage(const std::string& name, int level, const nlohmann::json& record) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  engine::Log::SetStderr(false);
  fs::create_directories(dir / "assets" / "MapData");
  std::ofstream(dir / "assets" / "MapData" / ("map_" + std::to_string(level))) << record.dump();
  engine::Resources::SetRoots({dir / "assets", BS_ASSETS_DIR});
  return dir;
}

/// A new world with fresh records and the fixed seed, in which the play scene can be started.
inline std::unique_ptr<engine::World> FreshPlayWorld() {
  auto world = std::make_unique<engine::World>();
  Tarvello::LocalData::MapDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::ResetForTests();
  Tarvello::LocalData::UserDataManager::RuntimeInit();
  engine::Random::InitState(42);
  return world;
}

/// A green bubble landed in board cell (x, y), as a shot that has just snapped there.
inline Bubble& LandGreenAt(GamePlay_BubbleSetter& setter, int x, int y) {
  engine::GameObject* o = engine::Pools::Get(Bubble::kPoolName).Spawn("Green_Bubble", &setter.Bubbles_Transform->transform());
  Bubble& b = *o->GetComponent<Bubble>();
  b.CurrentBubbleType = Define_GamePlay::BubbleType::Green_Bubble;
  b.SetBubbleImg();
  setter.SetBubble_PosXY(x, y, b.transform());
  *GamePlayDatas::Bubble_Tile.At(x, y) = engine::Ref<Bubble>(&b);
  b.PosX = x;
  b.PosY = y;
  return b;
}

}  // namespace bench_support
