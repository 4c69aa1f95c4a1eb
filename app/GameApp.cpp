#include "app/GameApp.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/DemoScene.h"
#include "board/BoardDump.h"
#include "board/InsectDump.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlayScene.h"
#include "shell/Btn_Option.h"
#include "shell/popups/PopupManager.h"
#include "shell/Core.h"
#include "shell/GameStart.h"
#include "shell/GameStartDataSetter.h"
#include "shell/GameStartDatas.h"
#include "shell/SceneManager.h"
#include "shell/StartUpScenes.h"
#include "engine/ui/Button.h"
#include "engine/render/TextRenderer.h"
#include "stage/GamePlay_GameClearManager.h"
#include "board/GamePlay_ShootManager.h"
#include "board/GameUtils.h"
#include "board/Bubble.h"
#include "board/EnumNames.h"
#include "board/StageDump.h"
#include "data/BuildSet.h"
#include "data/BuildSettings.h"
#include "data/DateTime.h"
#include "data/DontDestroy_Set.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "obstacles/ObstacleTemplates.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/analytics/AppsFlyerAnalytics.h"
#include "framework/analytics/FBAnalytics.h"
#include "framework/analytics/FirebaseAnalyticsInitialize.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/UIControl.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_ScoreManager.h"
#include "stage/PlayScreenDump.h"

namespace app {
namespace {
constexpr float kPlayHeight = 960.0f;

// The first object named `name` or a pooled copy of it (roots in order, depth first), active or not;
// an active one wins.
bool NameMatches(std::string_view objName, std::string_view part);

engine::GameObject* FindAny(engine::GameObject& obj, std::string_view name, engine::GameObject*& inactive) {
  if (NameMatches(obj.name(), name)) {
    if (obj.activeInHierarchy()) return &obj;
    if (!inactive) inactive = &obj;
  }
  for (engine::Transform* c : obj.transform().children())
    if (engine::GameObject* f = FindAny(c->gameObject(), name, inactive)) return f;
  return nullptr;
}

engine::GameObject* FindOne(engine::World& w, std::string_view name) {
  engine::GameObject* inactive = nullptr;
  for (engine::GameObject* r : w.roots())
    if (engine::GameObject* f = FindAny(*r, name, inactive)) return f;
  return inactive;
}

// A pooled copy's name: the template's name and "(Clone)" with its number.
bool NameMatches(std::string_view objName, std::string_view part) {
  if (objName == part) return true;
  if (objName.size() <= part.size() || objName.substr(0, part.size()) != part) return false;
  return objName.substr(part.size()).rfind("(Clone)", 0) == 0;
}

// The first child (depth first, an active one preferred) whose name matches `part`.
engine::GameObject* FindUnder(engine::GameObject& obj, std::string_view part, engine::GameObject*& inactive) {
  for (engine::Transform* c : obj.transform().children()) {
    engine::GameObject& child = c->gameObject();
    if (NameMatches(child.name(), part)) {
      if (child.activeInHierarchy()) return &child;
      if (!inactive) inactive = &child;
    }
    if (engine::GameObject* f = FindUnder(child, part, inactive)) return f;
  }
  return nullptr;
}

// A name, or a path "a/b/c": its first part anywhere, each further part somewhere under the one before.
engine::GameObject* FindNamed(engine::World& w, std::string_view path) {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return FindOne(w, path);
  engine::GameObject* at = FindOne(w, path.substr(0, slash));
  while (at && slash != std::string_view::npos) {
    path = path.substr(slash + 1);
    slash = path.find('/');
    engine::GameObject* inactive = nullptr;
    engine::GameObject* next = FindUnder(*at, path.substr(0, slash), inactive);
    at = next ? next : inactive;
  }
  return at;
}

// The first text in an object or under it.
const engine::TextRenderer* FirstText(engine::GameObject& obj) {
  if (auto* t = obj.GetComponent<engine::TextRenderer>()) return t;
  for (engine::Transform* c : obj.transform().children())
    if (const engine::TextRenderer* t = FirstText(c->gameObject())) return t;
  return nullptr;
}

std::string SceneShown() {
  Wimbro2::GameStart::SceneManager* sm = Core::sceneManager();
  return sm ? std::string(Wimbro2::GameStart::SceneManager::GetScenename(sm->currentSceneType)) : std::string();
}

// The play camera, where the play scene has one.
engine::Camera* PlayCamera(engine::World& w) {
  engine::GameObject* cam = w.Find("MainCamera2d");
  return cam ? cam->GetComponent<engine::Camera>() : nullptr;
}

// A world point in play-area pixels from the top-left, through the play camera (or the main one).
std::optional<engine::Vec2> ToPlayArea(engine::World& w, engine::Vec3 world) {
  engine::Camera* cam = PlayCamera(w);
  if (!cam) cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  engine::Vec3 s = cam->WorldToScreenPoint(world);
  return engine::Vec2{s.x, kPlayHeight - s.y};
}

// A named object's centre: its control's centre where it is a control, else its position.
engine::Vec3 Centre(engine::GameObject& obj) {
  if (auto* control = obj.GetComponent<engine::UIControl>()) {
    engine::Vec2 c = control->centre();
    return obj.transform().TransformPoint({c.x, c.y, 0});
  }
  return obj.transform().position();
}

std::string KindName(const engine::Ref<Bubble>& ref) {
  Bubble* b = ref.get();
  if (!b || !b->gameObject().activeInHierarchy()) return {};
  return std::string(EnumName(b->CurrentBubbleType));
}

// Gives the first active object of a name one looping scale tween, a slow breath, as soon as it is
// there (--pulse): a single animation on a still stage, to measure what the window costs for it.
struct PulseStarter : engine::Component {
  std::string target;
  void Update() override {
    engine::GameObject* o = FindNamed(world(), target);
    if (!o || !o->activeInHierarchy()) return;
    engine::Transform& tr = o->transform();
    engine::Vec3 s = tr.localScale();
    engine::Tweens::LocalScale(tr, {s.x * 1.08f, s.y * 1.08f, s.z}, 0.6f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
    SetEnabled(false);
  }
};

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

GameApp::~GameApp() {
  Shutdown();
  // The game clock reads this app's loop; it goes with it.
  if (options_.headless) DateTime::InstallClock(nullptr);
}

bool GameApp::Init() {
  if (!options_.dataDir.empty()) engine::Paths::SetDataDir(options_.dataDir);
  std::vector<std::filesystem::path> roots;
  if (!options_.assetsDir.empty()) roots.emplace_back(options_.assetsDir);
  roots.emplace_back(BS_DEFAULT_ASSETS_DIR);
  engine::Resources::SetRoots(roots);
  if (options_.seed) engine::Random::InitState(*options_.seed);
  engine::Prefs::Open(engine::Paths::persistentDataPath() / "prefs.json");
  // Headless, the game's date-time is the start date-time (the machine's, or --now) moved on by the
  // loop's own time, so that waiting in a script moves it as the wait says.
  if (options_.headless) {
    const DateTime start = options_.now ? *options_.now : DateTime::SystemUtcNow();
    DateTime::InstallClock(DateTime::OffsetClock(start, [this] { return world_ ? world_->clock().realtimeSinceStartup() : 0.0; }));
  }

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
  world_->AddLoadHook(engine::LoadMoment::AfterSceneLoad, [] { AppsFlyerAnalytics::RuntimeInit(); });
  world_->AddLoadHook(engine::LoadMoment::AfterSceneLoad, [] { FirebaseAnalyticsInitialize::RuntimeInit(); });
  InitWidgets();
  RegisterDemoScene();
  ObstacleTemplates::Install();
  GamePlayScene::Register();
  StartUpScenes::Register();
  if (!options_.pulse.empty()) {
    engine::GameObject& pulse = world_->CreateObject("PulseStarter");
    world_->DontDestroyOnLoad(pulse);
    pulse.AddComponent<PulseStarter>().target = options_.pulse;
  }
  if (options_.demo) {
    demo_ = true;
    if (!engine::Scenes::LoadFirst("Demo")) {
      engine::Log::Error("cannot build the demo scene");
      return false;
    }
    return true;
  }
  if (options_.debugConsole) return StartDebugConsole();
  if (options_.level) {
    StartLevel(*options_.level);
    return true;
  }
  if (!engine::Scenes::LoadFirst("GameStart")) {
    engine::Log::Error("cannot build the start-up scene");
    return false;
  }
  return true;
}

void GameApp::StartLevel(int level) {
  levelChosen_ = true;
  using Wimbro2::GameStart::SceneManager;
  // Straight into the stage: the start-up scene without its splash, every prepared scene loaded now
  // with play shown, the start-up data set and the popups made, then the stage starts.
  if (!engine::Scenes::IsLoaded("GameStart")) {
    StartUpScenes::SetSplashSeconds(-1);
    engine::Scenes::LoadFirst("GameStart");
    StartUpScenes::SetSplashSeconds(2.0f);
  }
  if (SceneManager* sm = Core::sceneManager()) sm->LoadScenesNow(SceneManager::SceneType::GamePlay);
  if (engine::GameObject* o = world_->Find("GameStartDataSetter"))
    if (auto* setter = o->GetComponent<GameStartDataSetter>()) setter->Force_Start();
  GameStartDatas::isStartingCompleted = true;
  if (PopupManager* pm = Core::popupManager()) pm->Force_Start();
  // A seeded stage draws from the seed itself, whatever the start-up drew before it.
  if (options_.seed) engine::Random::InitState(*options_.seed);
  if (!GamePlayScene::StartLevel(level))
    engine::Log::Error("level " + std::to_string(level) + " has no readable stage record; not started");
}

void GameApp::Advance(double seconds) {
  // Once the game has asked to end, no frame runs any more.
  if (world_->quitRequested()) return;
  world_->Advance(seconds, 1.0 / 60.0);
}

nlohmann::json GameApp::Dump() {
  nlohmann::json j;
  j["t"] = std::round(world_->clock().time() * 1e6) / 1e6;
  j["scene"] = demo_ ? std::string("Demo") : SceneShown();
  for (const char* field : {"state", "level", "mode", "stage", "score", "stars", "balls", "ready", "next", "popup",
                            "goal", "board", "pending", "combo", "scroll", "options", "insects", "riders", "queen",
                            "stinkBug", "spiders", "bugs", "flags", "aim", "pots", "shooter", "honey", "boosters",
                            "ingame_popup", "tutorial", "character", "background"})
    j[field] = nullptr;
  if (PopupManager* pm = PopupManager::FindInstance()) j["popup"] = PopupManager::TypeName(pm->currentPopupType);
  engine::GameObject* playRoot = engine::Scenes::GetRoot(GamePlayScene::kName);
  if (levelChosen_ || (playRoot && playRoot->activeInHierarchy())) {
    j["level"] = GamePlayDatas::currentPlayLevel;
    j["stage"] = CurrentStageJson();
    // The mode of the stage in play; before the stage controller sets it, the record's own.
    int mode = GamePlayDatas::GameMode;
    if (mode == 0 && GamePlayDatas::JSONGameRootData().game) mode = GamePlayDatas::JSONGameRootData().game->controller;
    if (const char* name = ModeName(mode)) j["mode"] = name;
    j["board"] = DumpBoard();
    DumpInsects(*world_, j);
    if (const char* state = GamePlayDatas::StateName(GamePlayDatas::CURRENT_STATE)) j["state"] = state;
    j["pending"] = GamePlayDatas::DestroyBubble_Count;
    if (engine::GameObject* o = world_->Find("GamePlay_ScoreManager"))
      if (auto* score = o->GetComponent<GamePlay_ScoreManager>()) {
        j["score"] = score->Current_Score;
        j["stars"] = score->GetStarCount();
      }
    if (engine::GameObject* o = world_->Find("GamePlay_ComboManager"))
      if (auto* combo = o->GetComponent<GamePlay_ComboManager>())
        j["combo"] = {{"count", combo->current_Combo}, {"level", combo->current_Combo_Mode}};
    DumpPlayScreen(*world_, j);
    if (engine::GameObject* o = world_->Find("Btn_Option"))
      if (auto* gear = o->GetComponent<Btn_Option>()) j["options"] = {{"open", gear->isBtnsOn}};
    if (engine::GameObject* o = world_->Find("GamePlay_GameClearManager"))
      if (auto* g = o->GetComponent<GamePlay_GameClearManager>())
        j["goal"] = {{"Collect_Count", g->Collect_Count},
                     {"BeforeCollect_Count", g->BeforeCollect_Count},
                     {"FloatingCollect_Count", g->FloatingCollect_Count},
                     {"total", g->ClearCondition_total},
                     {"current", g->ClearCondition_current}};
    if (engine::GameObject* holder = world_->Find("Bubble_Set"))
      j["scroll"] = std::round(double(holder->transform().localPosition().y) * 1e4) / 1e4;
    if (engine::GameObject* o = world_->Find("GamePlay_ShootManager")) {
      if (auto* shoot = o->GetComponent<GamePlay_ShootManager>()) {
        j["balls"] = shoot->BallsLeft();
        std::string ready = KindName(shoot->mReadyBubble), next = KindName(shoot->mChangeBubble);
        if (!ready.empty()) j["ready"] = ready;
        if (!next.empty()) j["next"] = next;
      }
    }
  }
  DumpAds(j);
  DumpDaily(j);
  DumpLives(j);
  DumpSpin(j);
  DumpWidgets(j);
  return j;
}

void GameApp::TapAt(engine::Vec2 playArea) {
  engine::Vec2 p{playArea.x, kPlayHeight - playArea.y};
  engine::Input::InjectPress(p);
  Advance(1.0 / 60);
  engine::Input::InjectRelease(p);
  Advance(1.0 / 60);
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
  h.stateName = []() -> std::optional<std::string> {
    const char* name = GamePlayDatas::StateName(GamePlayDatas::CURRENT_STATE);
    return name ? std::optional<std::string>(name) : std::nullopt;
  };
  h.currentNames = [this] {
    std::vector<std::string> names;
    if (const char* state = GamePlayDatas::StateName(GamePlayDatas::CURRENT_STATE)) names.emplace_back(state);
    names.push_back(demo_ ? std::string("Demo") : SceneShown());
    if (PopupManager* pm = PopupManager::FindInstance()) names.emplace_back(PopupManager::TypeName(pm->currentPopupType));
    return names;
  };
  h.finished = [this]() -> std::optional<int> {
    if (!world_->quitRequested()) return std::nullopt;
    return world_->quitExitCode();
  };
  // A world point pressed and released through the play camera, a frame each, as a finger would.
  auto worldTap = [this](float x, float y) {
    if (auto p = ToPlayArea(*world_, {x, y, 0})) TapAt(*p);
    else engine::Log::Error("script: no camera to tap through");
  };
  h.tapWorld = worldTap;
  h.shootAt = worldTap;
  h.find = [this](const std::string& name) {
    nlohmann::json j{{"find", name}, {"active", nullptr}, {"x", nullptr}, {"y", nullptr}, {"interactable", nullptr},
                     {"text", nullptr}};
    if (engine::GameObject* o = FindNamed(*world_, name)) {
      j["active"] = o->activeInHierarchy();
      if (auto* button = o->GetComponent<engine::Button>()) j["interactable"] = button->interactable();
      if (const engine::TextRenderer* t = FirstText(*o)) j["text"] = t->text();
      if (auto p = ToPlayArea(*world_, Centre(*o))) {
        j["x"] = std::round(double(p->x) * 100) / 100;
        j["y"] = std::round(double(p->y) * 100) / 100;
      }
    }
    return j;
  };
  h.tapObject = [this](const std::string& name) -> std::optional<std::string> {
    engine::GameObject* o = FindNamed(*world_, name);
    if (!o) return "no object named '" + name + "'";
    if (!o->activeInHierarchy()) return "'" + name + "' is not active";
    auto p = ToPlayArea(*world_, Centre(*o));
    if (!p) return std::string("no camera to tap through");
    TapAt(*p);
    return std::nullopt;
  };
  h.tapCell = [this](int x, int y) -> std::optional<std::string> {
    engine::GameObject* board = world_->Find("Bubble_Board");
    if (!board) return std::string("there is no board");
    if (x >= GamePlayDatas::MaxWidth || (y % 2 == 1 && x >= GamePlayDatas::MaxWidth - 1))
      return "cell " + std::to_string(x) + "," + std::to_string(y) + " is off the board";
    auto p = ToPlayArea(*world_, board->transform().TransformPoint(GameUtils::GetPosXY(x, y)));
    if (!p) return std::string("no camera to tap through");
    TapAt(*p);
    return std::nullopt;
  };
  h.screenshot = [](const std::string& file) { return engine::Graphics::SaveScreenshot(file); };
  AddAdHooks(h);
  AddDailyHooks(h);
  AddLivesHooks(h);
  AddConsoleHooks(h);
  return h;
}

int GameApp::RunHeadless(std::ostream& out, std::ostream& err) {
  if (options_.script.empty()) {
    Advance(10.0);
    return world_->quitRequested() ? world_->quitExitCode() : 0;
  }
  scriptOut_ = &out;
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
  // Fixed frames of 1/60 s: after each, sleep until the next is due. A frame that ran late takes time
  // from the next wait; one more than a frame behind starts the count again from now rather than
  // rushing frames out to catch up (the world's clock caps a long frame's time anyway).
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  Clock::time_point last = Clock::now(), due = last;
  while (!world_->quitRequested() && window.PumpEvents(*world_)) {
    const Clock::time_point now = Clock::now();
    world_->Step(std::chrono::duration<double>(now - last).count());
    last = now;
    // The frame is presented by the drawing system.
    due += frame;
    if (due < Clock::now()) due = Clock::now();
    std::this_thread::sleep_until(due);
  }
  engine::RenderSystem::Get().SetWindow(nullptr);
  const int code = world_->quitRequested() ? world_->quitExitCode() : 0;
  Shutdown();
  world_.reset();
  engine::AudioDevice::Close();
  window.Close();
  return code;
}

void GameApp::Shutdown() {
  if (shutDown_ || !world_) return;
  shutDown_ = true;
  world_->SendApplicationQuit();
  engine::Prefs::Save();
}

}  // namespace app
