#pragma once
#include "engine/Component.h"

/// The test builds' debug tool: at creation it registers the game's debug console commands and keeps
/// its object across scene loads; at start it loads the game's first scene, "GameStart", so that the
/// tool lives beside the game for the whole run. It is the component of the scene "DebugTool".
class DebugTool : public engine::Component {
 public:
  static constexpr const char* kSceneName = "DebugTool";

  /// Registers the scene "DebugTool" (its root carries the tool).
  static void RegisterScene();
  /// Registers the console commands: "mediationtool", "addhoney", "setlevel", "banner",
  /// "closebanner", "bannerrect" and "getplaycount".
  static void RegisterCommands();

  void Awake() override;
  void Start() override;
};
