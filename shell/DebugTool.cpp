/*
 * Sets up a scene whose root carries the debug tool, registers console commands that forward to
 * the user record, the ads and the play counter, and then hands over to the game's first scene.
 * The commands look up their managers when they are run, not when they are registered, so they can
 * be registered before those managers exist. A command whose manager is absent does nothing or
 * prints a default value.
 */
#include "shell/DebugTool.h"

#include <cstdio>
#include <string>

#include "board/GamePlayDatas.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/ui/DebugConsole.h"
#include "framework/ads/AdNetworkManager.h"
#include "platform/AdMediationSdk.h"

namespace {
using Tarvello::LocalData::UserDataManager;

// "{0}" of a rectangle: its position and size with two decimals.
std::string RectText(const Zorvane::Ads::AdRect& r) {
  // The fixed buffer is enough for ordinary screen values, and snprintf cuts longer text instead
  // of overrunning. A rectangle of 0, 1.5, 320, 50 reads "(x:0.00, y:1.50, width:320.00,
  // height:50.00)".
  char text[128];
  std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", double(r.x), double(r.y),
                double(r.width), double(r.height));
  return text;
}
}  // namespace

void DebugTool::RegisterScene() {
  engine::Scenes::Register(kSceneName, [](engine::GameObject& root) { root.AddComponent<DebugTool>(); });
}

void DebugTool::RegisterCommands() {
  engine::DebugConsole* console = engine::DebugConsole::Instance();
  if (!console) return;
  console->RegisterCommand("mediationtool", "", [] { platform::AdMediationSdk::ShowMediationDebugger(); });
  console->RegisterCommand(
      "addhoney", "addhoney [number].",
      [](int number) {
        if (UserDataManager* users = UserDataManager::Instance()) users->IncHoney(number);
      });
  // A level beyond the last stage, or below 0, is refused: the record would hold levels the map has not.
  console->RegisterCommand(
      "setlevel", "setlevel [number]. Need restart",
      [](int number) {
        if (UserDataManager* users = UserDataManager::Instance()) users->SetLastLevel(number);
      },
      0, StaticSet::MAX_LEVEL);
  console->RegisterCommand("banner", "", [] {
    if (AdNetworkManager* ads = AdNetworkManager::Instance()) ads->ShowBannerAd();
  });
  console->RegisterCommand("closebanner", "", [] {
    if (AdNetworkManager* ads = AdNetworkManager::Instance()) ads->CloseBanner();
  });
  console->RegisterCommand("bannerrect", "", [] {
    // The console is fetched again here rather than captured, so the stored command keeps no
    // pointer to it.
    engine::DebugConsole* c = engine::DebugConsole::Instance();
    AdNetworkManager* ads = AdNetworkManager::Instance();
    if (c) c->Print(RectText(ads ? ads->GetBannerRect() : Zorvane::Ads::AdRect{}));
  });
  console->RegisterCommand("getplaycount", "", [] {
    if (engine::DebugConsole* c = engine::DebugConsole::Instance())
      c->Print("******GamePlayCount : " + std::to_string(GamePlayDatas::GamePlayCount));
  });
}

void DebugTool::Awake() {
  // This has to come before the single load in Start, which would otherwise take this object away
  // together with the debug scene.
  world().DontDestroyOnLoad(gameObject());
  RegisterCommands();
}

void DebugTool::Start() { engine::Scenes::LoadSingle("GameStart"); }
