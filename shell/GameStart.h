#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class GameStartDataSetter;
class IRVManager;
namespace Tarvello::LocalData {
class LocalDataManager;
}

namespace Wimbro2::GameStart {
class SceneManager;

/// The start-up object (scene object "GameStart" of the first scene). At creation it finds its
/// neighbours by name and draws the user type; at start it waits for the splash's end, which loads
/// every prepared scene and sets the start-up data in one frame. It also owns the start-up loading
/// circle and quitting the app.
class GameStart : public engine::Component {
 public:
  /// The one start-up object; nullptr while there is none.
  static GameStart* Instance();

  engine::Ref<SceneManager> sceneManager;
  engine::Ref<::GameStartDataSetter> gameStartDataSetter;
  engine::Ref<Tarvello::LocalData::LocalDataManager> mLocalDataManager;
  engine::Ref<::IRVManager> mIRVManager;
  /// The start-up loading circle.
  engine::ObjectRef loadingCircleClip;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// After the splash: the prepared scenes start loading (a frame later), the start-up data is set and
  /// start-up counts as completed, all in this frame.
  void Force_Start();
  void TurnOnLoadingCircleClip();
  void TurnOffLoadingCircleClip();
  /// Saves the start-up data (the user record, once start-up has completed) and ends the app (exit 0).
  void Quit();
  /// Asks the Android bridge which permissions the app holds (phone-state read, network-state access,
  /// external-storage write; a value missing from the reply reads "false"). When the first and last are
  /// granted and the second is not, or when the user has been asked before, `callback` runs with no
  /// value; otherwise the bridge requests the permissions (its reply goes to `callback`) and the user
  /// counts as asked.
  void PermissionCheck(std::function<void(const std::vector<std::string>&)> callback);

 private:
  static inline engine::Ref<GameStart> mGameStart;
  engine::Subscription splashEnd_;
};

}  // namespace Wimbro2::GameStart
