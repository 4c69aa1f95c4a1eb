/*
 * Runs the application headless inside the test process and inspects it directly, without a
 * script. Each test builds its own game on an empty data folder, advances its clock by a chosen
 * time, then reads either the state dump or the drawn pixels. How far the clock is advanced
 * matters, since the goal card is still up after half a second.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {

namespace fs = std::filesystem;

const char* const kPlayScreenFields[] = {"honey", "boosters", "ingame_popup", "tutorial", "character", "background"};

// Owns one running game and its folder. Log output to stderr is muted from before start-up until
// after shutdown, and the folder goes only once the game object is destroyed.
struct Game {
  fs::path dir;
  std::unique_ptr<app::GameApp> app;
  explicit Game(std::optional<int> level) {
    engine::Log::SetStderr(false);
    // The process id keeps parallel test processes apart, but games within one process share this
    // path, so only one may live at a time.
    dir = fs::temp_directory_path() / ("bs-playscreen-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    options.level = level;
    options.seed = 5;
    app = std::make_unique<app::GameApp>(options);
    // EXPECT rather than ASSERT, which cannot return from a constructor; a failed start is
    // recorded and the test body still runs.
    EXPECT_TRUE(app->Init());
  }
  ~Game() {
    app->Shutdown();
    app.reset();
    fs::remove_all(dir);
    engine::Log::SetStderr(true);
  }
};

TEST(PlayScreenDump, NullBeforeALevelIsChosen) {
  Game game(std::nullopt);
  game.app->Advance(0.2);
  const nlohmann::json d = game.app->Dump();
  for (const char* f : kPlayScreenFields) {
    ASSERT_TRUE(d.contains(f)) << f;
    EXPECT_TRUE(d[f].is_null()) << f;
  }
}

TEST(PlayScreenDump, AStageShowsItsChapterCharacterRecordAndPopupState) {
  Game game(45);
  game.app->Advance(0.5);
  const nlohmann::json d = game.app->Dump();
  EXPECT_EQ(d["background"], 5);
  EXPECT_EQ(d["character"], "Default");
  EXPECT_TRUE(d["honey"].is_number_integer());
  for (const char* b : {"Rainbow", "LongGuide", "Hammer", "Swatter", "Fireball"}) {
    ASSERT_TRUE(d["boosters"].contains(b)) << b;
    EXPECT_TRUE(d["boosters"][b]["count"].is_number_integer()) << b;
  }
  EXPECT_EQ(d["ingame_popup"]["state"], "MODE") << "the goal card shows";
  EXPECT_TRUE(d["ingame_popup"]["slots"].is_null());
  EXPECT_TRUE(d["tutorial"].is_null()) << "the tutorial object comes when the goal card closes";
}

// The chapter picture fills the frame behind the board, the pots and the HUD: nowhere does the
// camera's clear colour show through.
TEST(PlayScreenLayout, TheBackgroundShowsBehindEverything) {
  Game game(11);
  game.app->Advance(4.0);
  engine::Framebuffer& frame = engine::RenderSystem::Of(game.app->world()).DrawFrame();
  const engine::Color c = engine::Camera::kDefaultBackground;
  auto isClear = [&](engine::Color32 p) {
    // Scales the float channel to 0-255 with rounding and allows a difference of 2: 0.5 becomes
    // 128, so 126 to 130 match.
    auto near = [](uint8_t a, float b) { return std::abs(int(a) - int(b * 255 + 0.5f)) <= 2; };
    return near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
  };
  int clear = 0;
  // Samples every eighth pixel in both directions, and a single match fails the test.
  for (int y = 0; y < frame.height(); y += 8)
    for (int x = 0; x < frame.width(); x += 8) clear += isClear(frame.Pixel(x, y));
  EXPECT_EQ(clear, 0);
}

}  // namespace
