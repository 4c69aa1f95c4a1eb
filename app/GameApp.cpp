#include "app/GameApp.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include <SDL2/SDL.h>

#include "app/DemoScene.h"
#include "board/BoardDump.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "board/StageDump.h"
#include "data/BuildSet.h"
#include "data/BuildSettings.h"
#include "data/DontDestroy_Set.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "obstacles/ObstacleTemplates.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/analytics/FBAnalytics.h"
#include "framework/analytics/FirebaseAnalyticsInitialize.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "shell/sound/AudioPlay_Manager.h"

namespace app {
namespace {
constexpr float kPlayHeight = 960.0f;

const char* ModeName(int mode) {
  switch (mode) {
    case GamePlayDatas::GameMode_Collect: return "GameMode_Collect";
    case GamePlayDatas::GameMode_Plug: return "GameMode_Plug";
    case GamePlayDatas::GameMode_Endless: return "GameMode_Endless";
    case GamePlayDatas::GameMode_Boss: return "GameMode_Boss";
    case GamePlayDatas::GameMode_HoneyChip: return "GameMode_HoneyChip";
    default: return nullptr;
  }
}
}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() { Shutdown(); }

bool GameApp::Init() {
  if (!options_.dataDir.empty()) engine::Paths::SetDataDir(options_.dataDir);
  std::vector<std::filesystem::path> roots;
  if (!options_.assetsDir.empty()) roots.emplace_back(options_.assetsDir);
  roots.emplace_back(BS_DEFAULT_ASSETS_DIR);
  engine::Resources::SetRoots(roots);
  if (options_.seed) engine::Random::InitState(*options_.seed);
  engine::Prefs::Open(engine::Paths::persistentDataPath() / "prefs.json");

  // App-wide switches and build constants read the preferences and the build settings.
  BuildSettings::Load();
  StaticSet::Init();
  BuildSet::Init();
  // The saved music and effect switches hold before the first scene plays a sound.
  AudioPlay_Manager::Force_Start();

  world_ = std::make_unique<engine::World>();
  // The persistent root lives for the whole run and installs the encrypted-preference keys.
  world_->CreateObject("DontDestroy").AddComponent<DontDestroy_Set>();
  // The player's record is read before any creation handler of the first scene.
  world_->AddLoadHook(engine::LoadMoment::BeforeSceneLoad, [] { Tarvello::LocalData::UserDataManager::RuntimeInit(); });
  // The ad manager and the analytics glue start after the first scene's creation handlers.
  world_->AddLoadHook(engine::LoadMoment::AfterSceneLoad, [] { AdNetworkManager::RuntimeInit(); });
  world_->AddLoadHook(engine::LoadMoment::AfterSceneLoad, [] { FBAnalytics::RuntimeInit(); });
  world_->AddLoadHook(engine::LoadMoment::AfterSceneLoad, [] { FirebaseAnalyticsInitialize::RuntimeInit(); });
  RegisterDemoScene();
  ObstacleTemplates::Install();
  GamePlayScene::Register();
  if (options_.level) {
    StartLevel(*options_.level);
    return true;
  }
  sceneName_ = "Demo";
  if (!engine::Scenes::LoadFirst(sceneName_)) {
    engine::Log::Error("cannot build the first scene " + sceneName_);
    return false;
  }
  return true;
}

void GameApp::StartLevel(int level) {
  levelChosen_ = true;
  sceneName_ = GamePlayScene::kName;
  if (!GamePlayScene::StartLevel(level))
    engine::Log::Error("level " + std::to_string(level) + " has no readable stage record; not started");
}

void GameApp::Advance(double seconds) { world_->Advance(seconds, 1.0 / 60.0); }

nlohmann::json GameApp::Dump() {
  nlohmann::json j;
  j["t"] = std::round(world_->clock().time() * 1e6) / 1e6;
  j["scene"] = sceneName_;
  for (const char* field : {"state", "level", "mode", "stage", "score", "stars", "balls", "ready", "next", "popup",
                            "goal", "board"})
    j[field] = nullptr;
  if (levelChosen_) {
    j["level"] = GamePlayDatas::currentPlayLevel;
    j["stage"] = CurrentStageJson();
    // The mode of the stage in play; before the stage controller sets it, the record's own.
    int mode = GamePlayDatas::GameMode;
    if (mode == 0 && GamePlayDatas::JSONGameRootData().game) mode = GamePlayDatas::JSONGameRootData().game->controller;
    if (const char* name = ModeName(mode)) j["mode"] = name;
    j["board"] = DumpBoard();
  }
  return j;
}

ScriptHooks GameApp::MakeHooks() {
  ScriptHooks h;
  h.advance = [this](double s) { Advance(s); };
  h.time = [this] { return world_->clock().time(); };
  h.dump = [this] { return Dump(); };
  h.prefs = [] { return engine::Prefs::ToJson(); };
  // Script coordinates are play-area pixels from the top-left; the input reads them from the bottom-left.
  h.pointer = [](const std::string& kind, float x, float y) {
    engine::Vec2 p{x, kPlayHeight - y};
    if (kind == "press") engine::Input::InjectPress(p);
    else if (kind == "move") engine::Input::InjectMove(p);
    else engine::Input::InjectRelease(p);
  };
  h.key = [](const std::string&) { engine::Input::InjectKey(engine::KeyCode::Escape); };
  h.screenshot = [](const std::string& file) { return engine::Graphics::SaveScreenshot(file); };
  return h;
}

int GameApp::RunHeadless(std::ostream& out, std::ostream& err) {
  if (options_.script.empty()) {
    Advance(10.0);
    return 0;
  }
  ScriptDriver driver(MakeHooks(), out, err);
  if (options_.script == "-") return driver.Run(std::cin);
  std::ifstream in(options_.script);
  if (!in) {
    err << "cannot read script " << options_.script << std::endl;
    return 2;
  }
  return driver.Run(in);
}

int GameApp::RunWindow() {
  engine::Window window;
  if (!window.Open()) {
    engine::Log::Error("no display for the game window; run with --headless");
    return 1;
  }
  engine::AudioDevice::Open();
  engine::RenderSystem::Get().SetWindow(&window);
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (window.PumpEvents(*world_)) {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / freq;
    last = now;
    world_->Step(dt);
    // The frame is presented by the drawing system; keep to about 60 frames a second.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < 1.0 / 60) SDL_Delay(static_cast<uint32_t>((1.0 / 60 - spent) * 1000));
  }
  engine::RenderSystem::Get().SetWindow(nullptr);
  Shutdown();
  world_.reset();
  engine::AudioDevice::Close();
  window.Close();
  return 0;
}

void GameApp::Shutdown() {
  if (shutDown_ || !world_) return;
  shutDown_ = true;
  world_->SendApplicationQuit();
  engine::Prefs::Save();
}

}  // namespace app
