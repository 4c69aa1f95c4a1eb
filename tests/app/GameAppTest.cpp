#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/audio/Audio.h"

namespace {

namespace fs = std::filesystem;

// Runs the game in-process on a stage whose board freezes bubbles (the ice overlay announces itself)
// with the effect switch saved as `effects`; the ids the audio toolkit played.
std::vector<std::string> SoundsOfAStageBuild(int effects) {
  fs::path dir = fs::temp_directory_path() / ("bs-gameapp-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  nlohmann::json prefs = {{"format", 1},
                          {"values", {{"isEffect", {{"type", "int"}, {"value", effects}}},
                                      {"isBGM", {{"type", "int"}, {"value", 1}}}}}};
  { std::ofstream(dir / "prefs.json") << prefs.dump(); }
  app::Options options;
  options.headless = true;
  options.dataDir = dir.string();
  options.level = 23;
  std::vector<std::string> ids;
  {
    app::GameApp game(options);
    EXPECT_TRUE(game.Init());
    game.Advance(0.1);
    for (const auto& r : engine::Audio::History()) ids.push_back(r.id);
    game.Shutdown();
  }
  fs::remove_all(dir);
  return ids;
}

bool Has(const std::vector<std::string>& ids, const char* id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The saved effect switch holds from the first frame on, both ways, whatever an earlier run left.
TEST(GameApp, SavedEffectSwitchGatesTheSoundsOfTheFirstStage) {
  engine::Log::SetStderr(false);
  EXPECT_FALSE(Has(SoundsOfAStageBuild(0), "wb2_Ice_Make"));
  EXPECT_TRUE(Has(SoundsOfAStageBuild(1), "wb2_Ice_Make"));
  EXPECT_FALSE(Has(SoundsOfAStageBuild(0), "wb2_Ice_Make"));
  engine::Log::SetStderr(true);
}

// --pulse gives the named object one looping scale tween once the stage has made it active, whatever
// scene loads came before; the object breathes in and out from then on.
TEST(GameApp, PulseTweensTheNamedObjectOnceItIsActive) {
  engine::Log::SetStderr(false);
  fs::path dir = fs::temp_directory_path() / ("bs-pulse-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  app::Options options;
  options.headless = true;
  options.dataDir = dir.string();
  options.level = 45;
  options.pulse = "Darari_Set";
  {
    app::GameApp game(options);
    ASSERT_TRUE(game.Init());
    game.Advance(5.0);
    engine::GameObject* bear = game.world().Find("Darari_Set");
    ASSERT_NE(bear, nullptr);
    EXPECT_TRUE(engine::Tweens::IsTweening(*bear));
    std::vector<float> scales;
    for (int i = 0; i < 8; ++i) {
      game.Advance(0.3);
      scales.push_back(bear->transform().localScale().x);
    }
    auto [lo, hi] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_GT(*hi - *lo, 0.02f * *hi) << "the scale goes up and down";
    game.Shutdown();
  }
  fs::remove_all(dir);
  engine::Log::SetStderr(true);
}
