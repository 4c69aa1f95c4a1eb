#pragma once
// A play scene for the board tests: its own asset root in front of the packaged assets (stage records
// written by the test), fresh preferences and records, quiet logs and a seeded generator; the scene is
// the game's own, with its real managers and overlays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardDump.h"
#include "board/BoardTemplates.h"
#include "board/Bubble.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/GamePlay_ShootManager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "data/MapDataManager.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteRenderer.h"

namespace board_test {

namespace fs = std::filesystem;

/// The sound ids played since the last call, in order (the audio toolkit's record of plays).
inline std::vector<std::string> TakeSounds() {
  std::vector<std::string> ids;
  for (const auto& r : engine::Audio::History()) ids.push_back(r.id);
  engine::Audio::ClearHistory();
  return ids;
}

/// One stage record's fields.
struct Stage {
  std::string map;
  std::string balls = "30";
  std::string cluster = "12";
  std::string colors = "N1:25,N2:25,N3:25,N4:25";
  int controller = 1;
  std::string pot = "";
};

/// A fresh play world with stage records of its own.
class PlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> n{0};
    dir_ = fs::temp_directory_path() / ("board-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets");
    engine::Log::SetStderr(false);
    engine::Prefs::Open(dir_ / "prefs.json");
    engine::Resources::SetRoots({dir_ / "assets", BS_ASSETS_DIR});
    Tarvello::LocalData::MapDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::RuntimeInit();
    GamePlayDatas::ResetForTests();
    engine::Random::InitState(1234);
    world_ = std::make_unique<engine::World>();
    GamePlayScene::Register();
  }
  void TearDown() override {
    world_.reset();
    StaticSet::IS_LOG_INGAME = false;  // a test that switched the in-game log on leaves it off
    GamePlayDatas::ResetForTests();
    Tarvello::LocalData::MapDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::ResetForTests();
    engine::Prefs::Close();
    engine::Resources::Reset();
    engine::Log::SetStderr(true);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  /// Writes the stage record of `level`.
  void WriteStage(int level, const Stage& s) {
    nlohmann::json j = {{"gid", std::to_string(level)}, {"balls", s.balls}, {"map_data", s.map},
                        {"cluster_count", s.cluster}, {"color_count", s.colors}, {"controller", s.controller}};
    if (!s.pot.empty()) j["pot_count"] = s.pot;
    fs::path p = dir_ / "assets" / "MapData" / ("map_" + std::to_string(level));
    fs::create_directories(p.parent_path());
    std::ofstream(p) << j.dump();
    Tarvello::LocalData::MapDataManager::ResetForTests();
  }
  /// Writes the stage as level 900 and starts it.
  void Build(const Stage& s, int level = 900) {
    WriteStage(level, s);
    GamePlayScene::StartLevel(level);
  }
  /// Writes a one-off map string with default fields and starts it.
  void BuildMap(const std::string& map, int controller = 1) {
    Stage s;
    s.map = map;
    s.controller = controller;
    Build(s);
  }

  GamePlay_BubbleSetter& Setter() {
    return *world_->Find("GamePlay_BubbleSetter")->GetComponent<GamePlay_BubbleSetter>();
  }
  GamePlay_GameClearManager& Clear() {
    return *world_->Find("GamePlay_GameClearManager")->GetComponent<GamePlay_GameClearManager>();
  }
  GamePlay_ShootManager& Shoot() { return *world_->Find("GamePlay_ShootManager")->GetComponent<GamePlay_ShootManager>(); }
  /// Returns the shot queue's ready and next bubbles to the pool: they come from the same pool as the
  /// board's bubbles, and the builder's counts leave them out.
  void ClearQueue() { Shoot().Init(); }
  /// The stage grid's bubble at a cell, or nullptr.
  Bubble* At(int x, int y) {
    auto* cell = Setter().Bubble_Tile.At(x, y);
    return cell ? cell->get() : nullptr;
  }
  engine::Pool& Pool() { return engine::Pools::Get("PoolManager"); }

  std::unique_ptr<engine::World> world_;
  fs::path dir_;
};

}  // namespace board_test
