#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RxStream.h"
#include "engine/Subject.h"

class WorldMap;
class GamePlay_Main;
class Loading;

namespace Wimbro2::GameStart {

/// Switches the app's scenes by activating and deactivating their roots (scene object
/// "SceneManager"). At start-up it loads the prepared scenes one after the other, each root
/// deactivated and kept by type, then shows the first scene. Afterwards LoadScene(type) brings up the
/// loading screen and, a frame later, shows the target root, hides the previous one and the loading
/// screen, sends "Force_Start" to the new root and publishes the type. Scenes are never unloaded.
class SceneManager : public engine::Component {
 public:
  /// The name of each value is also the name of its scene and of that scene's root object.
  enum class SceneType : int32_t { GameStart = 0, WorldMap = 1, GamePlay = 2, Title = 3, Loading = 4 };

  /// The scenes loaded at start-up, in this order.
  std::vector<SceneType> preparedScenesForFirst{SceneType::Loading, SceneType::WorldMap, SceneType::GamePlay,
                                                SceneType::Title};
  /// The scene shown when start-up loading ends.
  SceneType firstScene = SceneType::WorldMap;
  /// Destroyed once the first scene is shown (may be empty).
  engine::ObjectRef removeFirstLoadComplete;
  /// Every scene loaded so far, by type.
  std::map<SceneType, engine::ObjectRef> loadedScene;
  SceneType currentSceneType = SceneType::GameStart;
  SceneType beforeSceneType = SceneType::GameStart;
  engine::Ref<::WorldMap> worldMap;
  engine::Ref<::GamePlay_Main> gamePlay;
  engine::Ref<::Loading> loading;
  /// Publishes each scene switch.
  engine::Subject<SceneType> subjectScene;

  /// The component on "SceneManager", or nullptr when there is no such object.
  static SceneManager* FindInstance();
  /// The value's name ("WorldMap" ...); "" for a value that names no scene.
  static std::string_view GetScenename(SceneType type);

  void Awake() override;
  /// Starts the start-up loading ("LoadScenesAtFirst_Coroutine"); it waits a frame before loading.
  void LoadScenesAtFirst();
  /// The same as LoadScenesAtFirst.
  void Force_Start();
  /// Switches the shown scene (the loading screen first, unless `type` is Loading; every popup closed
  /// unless the title is shown); the switch itself runs a frame later. Switching to the scene shown
  /// restarts it.
  void LoadScene(SceneType type);
  /// Activates the loading root when the loading scene has been loaded; otherwise nothing.
  void ShowLoadingScene();
  /// Deactivates the loading root when the loading scene has been loaded.
  void HideLoadingScene();
  /// True when the loading scene has been loaded and its root is active.
  bool IsLoadingSceneActive();

  /// Every scene type switched to.
  engine::rx::Stream<SceneType> ObsSceneLoad() const;
  /// The switches to the world map and to play.
  engine::rx::Stream<engine::rx::Unit> ObsWorldMapSceneLoad() const;
  engine::rx::Stream<engine::rx::Unit> ObsGamePlaySceneLoad() const;

  /// Loads every prepared scene now, each root deactivated and registered, and makes `shown` current
  /// at once (activated, loading hidden, no "Force_Start", nothing published): for starting straight
  /// into a stage, when no frame may pass first.
  void LoadScenesNow(SceneType shown);

 private:
  engine::Routine LoadScenesAtFirst_Coroutine();
  engine::Routine LoadScene_Coroutine(SceneType type);
  engine::Routine LoadLevelAdditiveAsync(SceneType type);
  /// Registers the root named after `type`; false (logged) for a missing root or a type registered
  /// already.
  bool Register(SceneType type, bool deactivate);
  void CacheRoot(SceneType type);
  engine::GameObject* RootOf(SceneType type);
  engine::GameObject* LoadingRoot();
};

}  // namespace Wimbro2::GameStart
