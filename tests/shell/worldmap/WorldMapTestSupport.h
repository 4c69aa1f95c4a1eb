#pragma once
// The world map for its tests: the play fixture's sandbox (stage records of the test's own, fresh
// preferences and player record) with the app shell around it: the start-up scene without its splash,
// and on EnterWorldMap the scene manager's own start-up loading, which ends by showing the world map.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "board/BoardTestSupport.h"
#include "data/DateTime.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "framework/ads/AdNetworkManager.h"
#include "shell/Core.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/StartUpScenes.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "shell/worldmap/MapRowCellView.h"
#include "shell/worldmap/MapScrollerController.h"

namespace worldmap_test {

using SceneType = Wimbro2::GameStart::SceneManager::SceneType;

/// The game mode of each of the fixture's ten stages: 1 collect, 2 beehives, 3 pots, 4 boss, 5 honey chips.
inline int ControllerOf(int level) {
  static const int modes[] = {1, 2, 3, 4, 5, 1, 2, 4, 3, 1};
  return level >= 1 && level <= 10 ? modes[level - 1] : 1;
}

class WorldMapFixture : public board_test::PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    ResetShell();
    // Today's daily bonus already taken, so its panel does not cover the map (its own tests open it).
    Tarvello::LocalData::UserDataManager::Instance()->Data().AttenDateTime = DateTime::Now();
    for (int level = 1; level <= 10; ++level) WriteStage(level, StageOf(level, ControllerOf(level)));
    WriteMaxStage(10);
    StartUpScenes::Register();
    StartUpScenes::SetSplashSeconds(-1);
    engine::Scenes::LoadFirst("GameStart");
    StartUpScenes::SetSplashSeconds(2.0f);
    board_test::TakeSounds();
  }
  void TearDown() override {
    engine::Audio::StopAll();
    world_.reset();
    ResetShell();
    PlayFixture::TearDown();
  }

  static void ResetShell() {
    GameStartDatas::ResetForTests();
    Core::ResetForTests();
    AdNetworkManager::ResetForTests();
    DateTime::SetNowForTests(std::nullopt);
    AudioPlay_Manager::isMusic = AudioPlay_Manager::isEffect = true;
    AudioPlay_Manager::aoBGM = {};
  }

  static board_test::Stage StageOf(int /*level*/, int controller) {
    board_test::Stage s;
    s.map = "N1N2N3N4N1N2N3N4N1N2N3";
    s.pot = "9";
    s.controller = controller;
    return s;
  }
  /// Writes the stage count "MapData/maxstage".
  void WriteMaxStage(int count) {
    std::filesystem::create_directories(dir_ / "assets" / "MapData");
    std::ofstream(dir_ / "assets" / "MapData" / "maxstage") << count;
    Tarvello::LocalData::MapDataManager::ResetForTests();
  }
  /// Removes the test's own stage record of `level` (a packaged one shows through while the packaged
  /// assets are in the roots).
  void RemoveStage(int level) {
    std::filesystem::remove(dir_ / "assets" / "MapData" / ("map_" + std::to_string(level)));
    Tarvello::LocalData::MapDataManager::ResetForTests();
  }

  /// The player's record: the highest cleared level and the stars per level.
  static void SetRecord(int gid, const std::map<int, int>& stars) {
    auto& data = Tarvello::LocalData::UserDataManager::Instance()->Data();
    data.GID.SetValue(gid);
    data.UserGame.Clear();
    for (auto [level, n] : stars) {
      auto item = std::make_shared<Tarvello::LocalData::USER_GAME_ITEM>();
      item->gid = level;
      item->star_point = n;
      data.UserGame.Set(level, item);
    }
  }

  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world_->Step(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(1.0 / 60);
  }

  Wimbro2::GameStart::SceneManager& Scenes() { return *Core::sceneManager(); }

  /// The scene manager's start-up loading, up to the world map's first frames (its grid filled and
  /// opened at its first row).
  void EnterWorldMap() {
    Scenes().LoadScenesAtFirst();
    for (int i = 0; i < 120 && Scenes().currentSceneType != SceneType::WorldMap; ++i) Frames(1);
    ASSERT_EQ(Scenes().currentSceneType, SceneType::WorldMap);
    Frames(3);
  }
  /// LoadScene(type) and the frames of the switch and of a jump.
  void SwitchTo(SceneType type) {
    Scenes().LoadScene(type);
    Frames(3);
  }

  engine::GameObject& MapRoot() { return *engine::Scenes::GetRoot("WorldMap"); }
  engine::ListView& List() {
    return *MapRoot().transform().Find("Scroller")->gameObject().GetComponent<engine::ListView>();
  }
  MapScrollerController& Controller() {
    return *MapRoot().transform().Find("Scroller")->gameObject().GetComponent<MapScrollerController>();
  }
  /// The active level button of `level`, or nullptr.
  engine::GameObject* LevelButton(int level) {
    return world_->Find(std::string(MapRowCellView::kButtonPrefix) + std::to_string(level));
  }
  MapRowCellView* CellOf(int level) {
    engine::GameObject* b = LevelButton(level);
    return b ? b->GetComponentInParent<MapRowCellView>() : nullptr;
  }
  /// A press at screen point (x, y) dragged `dy` pixels up in steps of 10, a frame each, then released.
  void Drag(float x, float y, float dy) {
    engine::Input::InjectPress({x, y});
    Frames(1);
    const float step = dy > 0 ? 10.0f : -10.0f;
    float moved = 0;
    while (std::abs(moved) < std::abs(dy)) {
      moved = std::abs(moved + step) > std::abs(dy) ? dy : moved + step;
      engine::Input::InjectMove({x, y + moved});
      Frames(1);
    }
    engine::Input::InjectRelease({x, y + dy});
    Frames(1);
  }
  /// A press and a release at a world point, a frame each, through the drawing camera.
  void TapWorld(engine::Vec3 point) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::Vec3 s = cam->WorldToScreenPoint(point);
    engine::Input::InjectPress({s.x, s.y});
    Frames(1);
    engine::Input::InjectRelease({s.x, s.y});
    Frames(1);
  }
  /// The same over the object's position.
  void Tap(engine::GameObject& obj) { TapWorld(obj.transform().position()); }
};

}  // namespace worldmap_test
