#include "app/GameApp.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace app {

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

  world_ = std::make_unique<engine::World>();
  sceneName_ = "Demo";
  return true;
}

void GameApp::Advance(double seconds) { world_->Advance(seconds, 1.0 / 60.0); }

nlohmann::json GameApp::Dump() {
  nlohmann::json j;
  j["t"] = std::round(world_->clock().time() * 1e6) / 1e6;
  j["scene"] = sceneName_;
  for (const char* field : {"state", "level", "mode", "stage", "score", "stars", "balls", "ready", "next", "popup",
                            "goal", "board"})
    j[field] = nullptr;
  return j;
}

ScriptHooks GameApp::MakeHooks() {
  ScriptHooks h;
  h.advance = [this](double s) { Advance(s); };
  h.time = [this] { return world_->clock().time(); };
  h.dump = [this] { return Dump(); };
  h.prefs = [] { return engine::Prefs::ToJson(); };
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
  engine::Log::Error("the window is not available in this build; run with --headless");
  return 1;
}

void GameApp::Shutdown() {
  if (shutDown_ || !world_) return;
  shutDown_ = true;
  world_->SendApplicationQuit();
  engine::Prefs::Save();
}

}  // namespace app
