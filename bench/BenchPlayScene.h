#pragma once
// The play scene for the benchmarks: the packaged assets, fresh records, quiet logs, a fixed seed.
#include "board/GamePlayScene.h"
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

}  // namespace bench_support
