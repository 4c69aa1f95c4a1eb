/*
 * Loads scenes additively, keeps their roots by type in loadedScene, and switches scenes by
 * activating one root and deactivating another. Awake registers the coroutines by name, and the
 * public methods start them by that name. Loading goes through LoadLevelAdditiveAsync, which
 * caches the typed components, and then Register, which fills loadedScene; the switch reads its
 * roots from there. currentSceneType and beforeSceneType change only once the target root is known
 * to exist, apart from the start-up paths, which set both directly.
 */
#include "shell/SceneManager.h"

#include <any>
#include <string>

#include "board/GamePlayDatas.h"
#include "board/SceneLookup.h"
#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "framework/analytics/FBAnalytics.h"
#include "shell/GameStartDatas.h"
#include "shell/Loading.h"
#include "shell/popups/PopupManager.h"
#include "shell/worldmap/WorldMap.h"
#include "stage/GamePlay_Main.h"

namespace Wimbro2::GameStart {
namespace {
constexpr const char* kArea = "scene";

// Only these progress lines depend on the StaticSet flag; errors go straight to the log.
void LogStart(const std::string& line) {
  if (StaticSet::IS_LOG_GAMESTART) engine::Log::Info(kArea, line);
}
}  // namespace

SceneManager* SceneManager::FindInstance() {
  return ComponentOnObject<SceneManager>("SceneManager");
}

std::string_view SceneManager::GetScenename(SceneType type) {
  switch (type) {
    case SceneType::GameStart: return "GameStart";
    case SceneType::WorldMap: return "WorldMap";
    case SceneType::GamePlay: return "GamePlay";
    case SceneType::Title: return "Title";
    case SceneType::Loading: return "Loading";
  }
  return "";
}

void SceneManager::Awake() {
  // These names must match the strings passed to StartRoutine. The routines with an argument
  // unpack it with any_cast, which throws unless the std::any holds exactly a SceneType, so an int
  // would not do.
  RegisterRoutine("LoadScenesAtFirst_Coroutine", std::function<engine::Routine()>([this] { return LoadScenesAtFirst_Coroutine(); }));
  RegisterRoutine("LoadScene_Coroutine", std::function<engine::Routine(const std::any&)>([this](const std::any& a) {
                    return LoadScene_Coroutine(std::any_cast<SceneType>(a));
                  }));
  RegisterRoutine("LoadLevelAdditiveAsync", std::function<engine::Routine(const std::any&)>([this](const std::any& a) {
                    return LoadLevelAdditiveAsync(std::any_cast<SceneType>(a));
                  }));
}

void SceneManager::LoadScenesAtFirst() { StartRoutine("LoadScenesAtFirst_Coroutine"); }

void SceneManager::Force_Start() { LoadScenesAtFirst(); }

engine::GameObject* SceneManager::RootOf(SceneType type) {
  // Uses find rather than operator[], which would insert an empty entry that the count checks
  // elsewhere take for a loaded scene.
  auto it = loadedScene.find(type);
  return it == loadedScene.end() ? nullptr : it->second.get();
}

engine::GameObject* SceneManager::LoadingRoot() { return RootOf(SceneType::Loading); }

// Refreshes the typed reference for the three scenes that have one. A missing root or component
// leaves that reference empty instead of failing.
void SceneManager::CacheRoot(SceneType type) {
  engine::GameObject* root = engine::Scenes::GetRoot(GetScenename(type));
  switch (type) {
    case SceneType::WorldMap: worldMap = engine::Ref<::WorldMap>(root ? root->GetComponent<::WorldMap>() : nullptr); break;
    case SceneType::GamePlay: gamePlay = engine::Ref<::GamePlay_Main>(root ? root->GetComponent<::GamePlay_Main>() : nullptr); break;
    case SceneType::Loading: loading = engine::Ref<::Loading>(root ? root->GetComponent<::Loading>() : nullptr); break;
    default: break;
  }
}

bool SceneManager::Register(SceneType type, bool deactivate) {
  const std::string name(GetScenename(type));
  if (loadedScene.count(type)) {
    engine::Log::Error("SceneManager: the scene " + name + " is registered already; skipped");
    return false;
  }
  engine::GameObject* root = engine::Scenes::GetRoot(name);
  if (!root || root->name() != name) {
    engine::Log::Error("SceneManager: the scene " + name + " has no root object named " + name + "; skipped");
    return false;
  }
  // Start-up loading passes true so that scenes stay hidden until chosen; a scene loaded on demand
  // passes false because it is shown straight afterwards.
  if (deactivate) root->SetActive(false);
  loadedScene[type] = engine::ObjectRef(root);
  return true;
}

engine::Routine SceneManager::LoadLevelAdditiveAsync(SceneType type) {
  LogStart("LoadLevelAdditiveAsync / type // " + std::string(GetScenename(type)));
  engine::SceneLoad op = engine::Scenes::LoadAdditive(GetScenename(type));
  // The lambda may hold op by reference because op lives in the coroutine frame across the wait.
  // The root is cached here, but registering it is left to the caller.
  co_await engine::Until([&op] { return op.isDone(); });
  CacheRoot(type);
}

engine::Routine SceneManager::LoadScenesAtFirst_Coroutine() {
  co_await engine::NextFrame();
  // Iterates over a copy because the loop suspends during each load, and a change to the public
  // vector in between would otherwise invalidate the iteration.
  const std::vector<SceneType> prepared = preparedScenesForFirst;
  for (SceneType type : prepared) {
    if (loadedScene.count(type)) {
      engine::Log::Error("SceneManager: the scene " + std::string(GetScenename(type)) + " is listed twice; skipped");
      continue;
    }
    co_await LoadLevelAdditiveAsync(type);
    Register(type, true);
  }
  // With both set to the first scene, the switch below sees no previous scene and deactivates
  // nothing. A first scene that is not in the prepared list is loaded by that switch itself.
  currentSceneType = beforeSceneType = firstScene;
  engine::Scenes::UnloadUnusedAssets([] { engine::Log::Info(kArea, "UnloadUnusedAssets"); });
  co_await LoadScene_Coroutine(firstScene);
  if (engine::GameObject* o = removeFirstLoadComplete.get()) world().Destroy(*o);
  removeFirstLoadComplete = {};
}

void SceneManager::LoadScene(SceneType type) {
  // The loading screen goes up at once, while the coroutine waits a frame before it starts any
  // load.
  if (type != SceneType::Loading) ShowLoadingScene();
  if (currentSceneType != SceneType::Title)
    if (PopupManager* pm = ComponentOnObject<PopupManager>("PopupManager")) pm->TurnOffAll();
  StartRoutine("LoadScene_Coroutine", std::any(type));
}

engine::Routine SceneManager::LoadScene_Coroutine(SceneType type) {
  co_await engine::NextFrame();
  // The finished level's result is reported on the way to the world map, and a level start on the
  // way to play; both read the level from GamePlayDatas.
  if (type == SceneType::WorldMap) {
    if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS) FBAnalytics::LogLevelSuccess(GamePlayDatas::currentPlayLevel);
    if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_FAILED) FBAnalytics::LogLevelFailed(GamePlayDatas::currentPlayLevel);
  } else if (type == SceneType::GamePlay) {
    FBAnalytics::LogLevelStart(GamePlayDatas::currentPlayLevel);
  }
  // Noted before the load, which can suspend, and stored in beforeSceneType only after the root is
  // found, so a failed switch leaves both scene fields as they were.
  const SceneType before = currentSceneType;
  if (!loadedScene.count(type)) {
    co_await LoadLevelAdditiveAsync(type);
    // Checked again after the wait: another routine may have registered the type meanwhile, and a
    // second Register would log an error.
    if (!loadedScene.count(type)) Register(type, false);
  }
  engine::GameObject* root = RootOf(type);
  if (!root) {
    // A scene without its root cannot be shown: the shown scene stays.
    engine::Log::Error("SceneManager: cannot switch to " + std::string(GetScenename(type)) + "; the scene shown stays");
    if (type != SceneType::Loading) HideLoadingScene();
    co_return;
  }
  beforeSceneType = before;
  currentSceneType = type;
  root->SetActive(true);
  // Restarting the shown scene, for example WorldMap to WorldMap, must skip this step, or the root
  // just activated would be hidden again.
  if (currentSceneType != beforeSceneType)
    if (engine::GameObject* prev = RootOf(beforeSceneType)) prev->SetActive(false);
  if (type != SceneType::Loading) HideLoadingScene();
  // Sent after the fields and active states are updated, so the receiver finds the new scene
  // current. Subscribers of subjectScene hear of the switch only after this.
  if (!root->SendMessage("Force_Start", {}, engine::SendMessageOptions::DontRequireReceiver))
    engine::Log::Error("SceneManager: the root " + std::string(GetScenename(type)) + " has no receiver for Force_Start");
  subjectScene.OnNext(currentSceneType);
}

void SceneManager::LoadScenesNow(SceneType shown) {
  for (SceneType type : preparedScenesForFirst) {
    // Scenes registered earlier are left alone, and one that is loaded but not yet registered is
    // only cached and registered.
    if (loadedScene.count(type)) continue;
    const std::string name(GetScenename(type));
    if (!engine::Scenes::IsLoaded(name)) engine::Scenes::LoadAdditiveNow(name);
    CacheRoot(type);
    Register(type, true);
  }
  currentSceneType = beforeSceneType = shown;
  if (engine::GameObject* root = RootOf(shown)) root->SetActive(true);
  HideLoadingScene();
}

void SceneManager::ShowLoadingScene() {
  engine::GameObject* root = LoadingRoot();
  // Either GameStartDatas flag keeps the loading screen down even when its root exists.
  if (!root || ::GameStartDatas::isFirstLoading || ::GameStartDatas::isReservedFirstLoadingEnd) return;
  root->SetActive(true);
}

void SceneManager::HideLoadingScene() {
  if (engine::GameObject* root = LoadingRoot()) root->SetActive(false);
}

bool SceneManager::IsLoadingSceneActive() {
  engine::GameObject* root = LoadingRoot();
  return root && root->activeSelf();
}

engine::rx::Stream<SceneManager::SceneType> SceneManager::ObsSceneLoad() const { return subjectScene.AsStream(); }

engine::rx::Stream<engine::rx::Unit> SceneManager::ObsWorldMapSceneLoad() const {
  // The type is dropped after the filter, so subscribers get a bare signal for each matching
  // switch.
  return ObsSceneLoad().Where([](SceneType t) { return t == SceneType::WorldMap; }).Select([](SceneType) {
    return engine::rx::Unit{};
  });
}

engine::rx::Stream<engine::rx::Unit> SceneManager::ObsGamePlaySceneLoad() const {
  return ObsSceneLoad().Where([](SceneType t) { return t == SceneType::GamePlay; }).Select([](SceneType) {
    return engine::rx::Unit{};
  });
}

}  // namespace Wimbro2::GameStart
