// The debug console of test builds: the first scene with the tool and the driver's console command.
#include "app/GameApp.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/ui/DebugConsole.h"
#include "shell/DebugTool.h"

namespace app {

bool GameApp::StartDebugConsole() {
  DebugTool::RegisterScene();
  if (options_.level) {
    StartLevel(*options_.level);
    DebugTool::RegisterCommands();
    return true;
  }
  if (!engine::Scenes::LoadFirst(DebugTool::kSceneName)) {
    engine::Log::Error("cannot build the debug tool's scene");
    return false;
  }
  return true;
}

void GameApp::AddConsoleHooks(ScriptHooks& h) {
  if (!options_.debugConsole) return;
  h.console = [](const std::string& line) -> std::optional<nlohmann::json> {
    engine::DebugConsole* console = engine::DebugConsole::Instance();
    if (!console) return std::nullopt;
    engine::DebugConsole::Result r = console->Run(line);
    return nlohmann::json{{"console", line}, {"ok", r.ok}, {"out", r.out}};
  };
}

}  // namespace app
