/*
 * Runs start-up as a chain: Awake collects the neighbours, Start subscribes to the end of the
 * splash, and that event calls Force_Start, which loads the scenes, sets the data and marks
 * start-up as completed. That mark also governs quitting, because the setter that Quit calls saves
 * the user record only once it is set. A neighbour that was not found leaves its reference empty,
 * so the methods test a reference before using it.
 */
#include "shell/GameStart.h"

#include <string>

#include "data/LocalDataManager.h"
#include "data/StaticSet.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MessageBroker.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/analytics/AdjustLogEvent.h"
#include "shell/AndroidNativeManager.h"
#include "shell/EndOfSplashScreenEvent.h"
#include "shell/GameStartDataSetter.h"
#include "shell/GameStartDatas.h"
#include "shell/IRVManager.h"
#include "shell/SceneManager.h"

namespace Wimbro2::GameStart {
namespace {
constexpr const char* kArea = "gamestart";

void LogStart(const std::string& line) {
  if (StaticSet::IS_LOG_GAMESTART) engine::Log::Info(kArea, line);
}

template <class T>
void FillByName(engine::World& w, engine::Ref<T>& ref, const char* name) {
  // A reference that is already set wins; the lookup by name only fills an empty one.
  if (ref.get()) return;
  if (engine::GameObject* o = w.Find(name)) ref = engine::Ref<T>(o->GetComponent<T>());
}
}  // namespace

GameStart* GameStart::Instance() { return mGameStart.get(); }

void GameStart::Awake() {
  if (!mGameStart.get()) {
    // The object named "GameStart" is preferred, so several components would agree on one
    // instance; this component stands in only when no object has that name.
    engine::GameObject* o = world().Find("GameStart");
    mGameStart = engine::Ref<GameStart>(o ? o->GetComponent<GameStart>() : this);
  }
  FillByName(world(), mLocalDataManager, "LocalDataManager");
  FillByName(world(), mIRVManager, "IRVManager");
  FillByName(world(), sceneManager, "SceneManager");
  FillByName(world(), gameStartDataSetter, "GameStartDataSetter");
  GameStartDatas::SetUserType();
}

void GameStart::Start() {
  engine::Log::Info(kArea, std::string("is first run ? ") + (engine::Prefs::HasKey("NetworkOrder") ? "False" : "True"));
  // The handler captures this component, so the subscription is kept in a member and dropped in
  // OnDestroy; otherwise the event could reach a destroyed object.
  splashEnd_ = engine::MessageBroker::Default().Receive<EndOfSplashScreenEvent>(
      [this](const EndOfSplashScreenEvent&) { Force_Start(); });
  AdjustLogEvent::LogEvent(AdjustLogEvent::Token().SessionStart());
}

void GameStart::OnDestroy() {
  splashEnd_ = {};
  // Only the registered instance clears the shared reference; destroying another component leaves
  // it in place.
  if (mGameStart.get() == this) mGameStart = {};
}

void GameStart::Force_Start() {
  LogStart("GameStart / Force_Start");
  if (SceneManager* sm = sceneManager.get()) sm->LoadScenesAtFirst();
  else engine::Log::Error("GameStart: there is no scene manager to load the scenes");
  if (::GameStartDataSetter* setter = gameStartDataSetter.get()) setter->Force_Start();
  ::GameStartDatas::isStartingCompleted = true;
}

void GameStart::TurnOnLoadingCircleClip() {
  LogStart("TurnOnLoadingCircleClip");
  if (engine::GameObject* o = loadingCircleClip.get()) o->SetActive(true);
}

void GameStart::TurnOffLoadingCircleClip() {
  LogStart("TurnOffLoadingCircleClip");
  if (engine::GameObject* o = loadingCircleClip.get()) o->SetActive(false);
}

void GameStart::Quit() {
  LogStart("APPLICATION QUIT");
  // The save comes before the quit request, while the user record can still be reached.
  if (::GameStartDataSetter* setter = gameStartDataSetter.get()) setter->SaveGameStartData();
  world().RequestQuit(0);
}

void GameStart::PermissionCheck(std::function<void(const std::vector<std::string>&)> callback) {
  AndroidNativeManager* bridge = AndroidNativeManager::Instance();
  // Without a bridge the callback is not called at all, so a caller must not wait for it.
  if (!bridge) return;
  using Type = AndroidNativeManager::AndroidNativeDataType;
  // The callback is captured by value because the reply may arrive after this method has returned.
  bridge->CallJavaFunc(Type::Permissions, [callback](const std::vector<std::string>& values) {
    auto granted = [&values](size_t i) { return i < values.size() && values[i] == "true"; };
    const bool readPhoneState = granted(0), accessNetworkState = granted(1), writeExternalStorage = granted(2);
    // A reply of "true", "false", "true" ends here with an empty list. With "true", "true", "true"
    // the permissions are requested, unless the user has been asked before.
    if ((readPhoneState && writeExternalStorage && !accessNetworkState) || AndroidNativeManager::HaveAskedPermission()) {
      if (callback) callback({});
      return;
    }
    if (AndroidNativeManager* again = AndroidNativeManager::Instance())
      again->CallJavaFunc(Type::RequestPermissions, callback);
    AndroidNativeManager::SetAskedPermission();
  });
}

}  // namespace Wimbro2::GameStart
