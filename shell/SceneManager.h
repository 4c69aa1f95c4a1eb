#pragma once
#include <cstdint>
#include <map>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Wimbro2::GameStart {

/// Switches the app's scenes by activating and deactivating their roots (scene object
/// "SceneManager"). Every scene loaded so far is kept in `loadedScene` by type; the loading screen is
/// the root of the `Loading` scene once that scene has been loaded.
class SceneManager : public engine::Component {
 public:
  /// The name of each value is also the name of its scene and of that scene's root object.
  enum class SceneType : int32_t { GameStart = 0, WorldMap = 1, GamePlay = 2, Title = 3, Loading = 4 };

  /// Every scene loaded so far, by type.
  std::map<SceneType, engine::ObjectRef> loadedScene;
  SceneType currentSceneType = SceneType::GameStart;
  SceneType beforeSceneType = SceneType::GameStart;

  /// The component on "SceneManager", or nullptr when there is no such object.
  static SceneManager* FindInstance();
  /// The value's name ("WorldMap" ...); "" for a value that names no scene.
  static std::string_view GetScenename(SceneType type);

  /// Activates the loading root when the loading scene has been loaded; otherwise nothing.
  void ShowLoadingScene();
  /// Deactivates the loading root when the loading scene has been loaded.
  void HideLoadingScene();
  /// True when the loading scene has been loaded and its root is active.
  bool IsLoadingSceneActive();

 private:
  engine::GameObject* LoadingRoot();
};

}  // namespace Wimbro2::GameStart
