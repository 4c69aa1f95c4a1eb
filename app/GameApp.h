#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "engine/World.h"

namespace app {

/// The game program: sets up folders, preferences and the engine systems from the options, builds the
/// first scene and runs the frame loop, in a window or headless on a virtual clock.
class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// Prepares everything up to the first frame; false (logged) when the game cannot start.
  bool Init();
  /// Runs until the window closes; the exit code.
  int RunWindow();
  /// Runs the script (or 10 s of game time without one); the exit code.
  int RunHeadless(std::ostream& out, std::ostream& err);
  /// Saves what must survive and tells the components the app quits.
  void Shutdown();

  engine::World& world() { return *world_; }
  /// Steps frames of 1/60 s for `seconds` of real (virtual) time.
  void Advance(double seconds);
  /// The state the driver's dump prints.
  nlohmann::json Dump();
  ScriptHooks MakeHooks();
  /// Chooses a level as --level does: its stage record is loaded; a level without a readable record is
  /// refused (logged) and the game goes on.
  void StartLevel(int level);

 private:
  /// A press and a release at a play-area point (pixels from the top-left), a frame each.
  void TapAt(engine::Vec2 playArea);
  /// Fills the ad and analytics commands' hooks.
  void AddAdHooks(ScriptHooks& h);
  /// Fills the debug console command's hook.
  void AddConsoleHooks(ScriptHooks& h);
  /// With --debug-console: the first scene is "DebugTool" (false, logged, when it cannot be built);
  /// with --level the tool's commands are registered beside the stage.
  bool StartDebugConsole();
  /// One line of script output, flushed at once.
  void Emit(const nlohmann::json& line);
  /// The dump's "ads" and "analytics" fields.
  void DumpAds(nlohmann::json& j);
  /// Fills the game clock's and the daily bonus's hooks.
  void AddDailyHooks(ScriptHooks& h);
  /// The dump's "now" and "daily" fields.
  void DumpDaily(nlohmann::json& j);
  /// Fills the network command's hook.
  void AddLivesHooks(ScriptHooks& h);
  /// The dump's "pet" (the map's hint overlay and blind) and "net" (the reachability status) fields.
  void DumpLives(nlohmann::json& j);
  /// The dump's "spin" field (the retry wheel).
  void DumpSpin(nlohmann::json& j);
  /// The desktop window's start-up rule (app/GameAppWidgets.cpp).
  void InitWidgets();
  /// The dump's "busy" and "leave" fields.
  void DumpWidgets(nlohmann::json& j);

  /// Where the script's lines go while a script runs.
  std::ostream* scriptOut_ = nullptr;
  /// How much of each stand-in SDK's record sdk-calls has already printed.
  struct SdkCursor {
    size_t mediation = 0, attribution = 0, social = 0, mobile = 0, extras = 0;
    int socialInit = 0, socialActivation = 0, gameAnalytics = 0;
    bool installStarted = false;
  } sdkCursor_;

  Options options_;
  std::unique_ptr<engine::World> world_;
  bool demo_ = false;
  bool shutDown_ = false;
  bool levelChosen_ = false;
};

}  // namespace app
