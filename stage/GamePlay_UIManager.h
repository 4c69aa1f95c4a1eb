#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class Camera;
class CameraAnchor;
class GameObject;
enum class AnchorPoint;
}  // namespace engine
class GamePlay_ShootManager;

/// Anchors the play screen's HUD (scene object "GamePlay_UIManager"): at every stage start the top bar,
/// the bottom bar and the options gear are pinned to the HUD camera "MainCamera2d", the top bar moved in
/// by the safe-area margin. Each of the three objects carries an engine::CameraAnchor (scene data: which
/// point of the view it pins and, for the bottom bar and the gear, its offset).
class GamePlay_UIManager : public engine::Component {
 public:
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  /// The screen anchors of the top bar, the bottom bar and the options button.
  engine::ObjectRef Top_UI, Bottom_UI, Option;
  /// The HUD camera.
  engine::Ref<engine::Camera> Main_Camera;

  /// Stage start: finds the shoot manager, anchors the HUD to the camera of "MainCamera2d" and sets the
  /// top bar's offset to (0, iPhoneXMargin(true)).
  void Force_Start();
  /// Scene controls: the ready bubble becomes a fireball (its picture refreshed); nothing without one.
  void UseFireBallItem();
  void UseObstacleItem() {}
  void UseGuideLineItem() {}
  /// Loads the play scene anew, as the only scene (MoveToScene("GamePlay")).
  void TestResetBtn();
  /// Starts a routine that logs "Test" and loads the named scene as the only scene.
  void MoveToScene(const std::string& sceneName);

  /// Gives `o` a camera anchor at `point` of the camera's view (the main camera's when null) with the
  /// offset that keeps it where it stands now.
  static engine::CameraAnchor& PinToView(engine::GameObject& o, engine::AnchorPoint point, engine::Camera* camera);

 private:
  engine::Routine LoadSceneAlone(std::string sceneName);
};
