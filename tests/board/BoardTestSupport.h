#pragma once
// A play scene for the board tests: its own asset root in front of the packaged assets (stage records
// written by the test), fresh preferences and records, quiet logs, a seeded generator, and stand-ins
// for the overlays and the stage managers the board calls.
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
#include "board/BubbleOverlayPorts.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/GamePlay_BubbleSetter.h"
#include "board/StagePorts.h"
#include "data/MapDataManager.h"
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

/// Calls the stand-ins saw, in order ("Ice_Start", "Crystal.SetIdleAnim" ...).
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

struct FakeIce : engine::Component, IceOverlayPort {
  void Ice_Start() override { Calls().push_back("Ice_Start"); }
  void Ice_Obstacle_Broken() override {
    Calls().push_back("Ice_Obstacle_Broken");
    engine::Pools::Get("PoolManager").Despawn(gameObject());
  }
};
struct FakeCrystal : engine::Component, CrystalOverlayPort {
  Bubble* host = nullptr;
  void SetHost(Bubble* b) override { host = b; }
  void SetInit() override { Calls().push_back("Crystal.SetInit"); }
  void SetIdleAnim() override { Calls().push_back("Crystal.SetIdleAnim " + gameObject().name()); }
  void SetChangeAnim() override { Calls().push_back("Crystal.SetChangeAnim " + gameObject().name()); }
  void SetDestroyAnim() override { Calls().push_back("Crystal.SetDestroyAnim"); }
};
struct FakeSmoke : engine::Component, SmokeOverlayPort {
  Bubble* host = nullptr;
  void SetHost(Bubble* b) override { host = b; }
  void SetInit() override { Calls().push_back("Smoke.SetInit"); }
  void SetAnimDestroy() override {
    Calls().push_back("Smoke.SetAnimDestroy");
    if (host) host->Smoke_Transform.reset();
    engine::Pools::Get("PoolManager").Despawn(gameObject());
  }
};
struct FakeRider : engine::Component, RiderPort {
  Bubble* host = nullptr;
  void Init() override { Calls().push_back("Rider.Init " + gameObject().name()); }
  void SetHost(Bubble* b) override {
    Calls().push_back("Rider.SetHost " + gameObject().name());
    host = b;
  }
};

/// The goals manager as the board sees it: records the calls and the placed goal count.
struct FakeClear : engine::Component, GameClearPort {
  int placed = 0;
  void Force_Start() override { Calls().push_back("Clear.Force_Start"); }
  void SetPlacedGoalCount(int count) override { placed = count; }
  void SetBossGameMode() override { Calls().push_back("Clear.SetBossGameMode"); }
  void SetHoneyChipGameMode() override { Calls().push_back("Clear.SetHoneyChipGameMode"); }
  void Before_ClearCheck() override { Calls().push_back("Clear.Before_ClearCheck"); }
  void Check_GameClear() override { Calls().push_back("Clear.Check_GameClear"); }
};
struct FakeCombo : engine::Component, ComboPort {
  void RemoveCombo() override { Calls().push_back("Combo.RemoveCombo"); }
};
struct FakeShoot : engine::Component, ShootPort {
  int balls = 0;
  int BallsLeft() const override { return balls; }
  void MoveToShootPoint() override { Calls().push_back("Shoot.MoveToShootPoint"); }
};

template <class C>
engine::Pool::Factory Overlay(std::string name) {
  return [name](engine::World& w) -> engine::GameObject& {
    engine::GameObject& o = w.CreateObject(name);
    o.AddComponent<C>();
    return o;
  };
}

/// Adds the stand-in managers and, with `overlays`, stand-in overlay templates (without, the step is a
/// no-op so that the real templates of the obstacles library serve).
inline void InstallStandIns(bool overlays = true) {
  if (!overlays) GamePlayScene::AddStep("test.overlays", 150, [](engine::GameObject&) {});
  else GamePlayScene::AddStep("test.overlays", 150, [](engine::GameObject&) {
    engine::Pool& pool = engine::Pools::Get("PoolManager");
    for (const char* n : {"Obstacle_Crystal_G", "Obstacle_Crystal_P", "Obstacle_Crystal_R", "Obstacle_Crystal_Y"})
      pool.RegisterTemplate(n, Overlay<FakeCrystal>(n));
    pool.RegisterTemplate("Obstacle_Ice", Overlay<FakeIce>("Obstacle_Ice"));
    pool.RegisterTemplate("Obstacle_Smoke", Overlay<FakeSmoke>("Obstacle_Smoke"));
    for (const char* n : {"Obstacle_Ladybug", "Obstacle_Mosquito", "Obstacle_Mite", "Obstacle_FireFly"})
      pool.RegisterTemplate(n, Overlay<FakeRider>(n));
  });
  GamePlayScene::AddStep("test.managers", 300, [](engine::GameObject& root) {
    engine::World& w = root.world();
    w.CreateObject("GamePlay_GameClearManager", &root).AddComponent<FakeClear>();
    w.CreateObject("GamePlay_ComboManager", &root).AddComponent<FakeCombo>();
    w.CreateObject("GamePlay_ShootManager", &root).AddComponent<FakeShoot>();
  });
}

/// One stage record's fields.
struct Stage {
  std::string map;
  std::string balls = "30";
  std::string cluster = "12";
  std::string colors = "N1:25,N2:25,N3:25,N4:25";
  int controller = 1;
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
    Calls().clear();
    world_ = std::make_unique<engine::World>();
    InstallStandIns(StandInOverlays());
    GamePlayScene::Register();
  }
  void TearDown() override {
    world_.reset();
    GamePlayDatas::ResetForTests();
    Tarvello::LocalData::MapDataManager::ResetForTests();
    Tarvello::LocalData::UserDataManager::ResetForTests();
    engine::Prefs::Close();
    engine::Resources::Reset();
    engine::Log::SetStderr(true);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  /// Whether the overlays are the stand-ins above (the board's tests) or the real ones.
  virtual bool StandInOverlays() const { return true; }

  /// Writes the stage record of `level`.
  void WriteStage(int level, const Stage& s) {
    nlohmann::json j = {{"gid", std::to_string(level)}, {"balls", s.balls}, {"map_data", s.map},
                        {"cluster_count", s.cluster}, {"color_count", s.colors}, {"controller", s.controller}};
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
  FakeClear& Clear() { return *world_->Find("GamePlay_GameClearManager")->GetComponent<FakeClear>(); }
  FakeShoot& Shoot() { return *world_->Find("GamePlay_ShootManager")->GetComponent<FakeShoot>(); }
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
