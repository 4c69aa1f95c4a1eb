#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class Camera;
}
class GamePlay_ShootManager;

/// Anchors the play screen's HUD (scene object "GamePlay_UIManager").
class GamePlay_UIManager : public engine::Component {
 public:
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  /// The screen anchors of the top bar, the bottom bar and the options button.
  engine::ObjectRef Top_UI, Bottom_UI, Option;
  /// The HUD camera.
  engine::Ref<engine::Camera> Main_Camera;

  /// Stage start: anchors the HUD to "MainCamera2d".
  void Force_Start();
  /// Scene controls: the ready bubble becomes a fireball.
  void UseFireBallItem();
  void UseObstacleItem() {}
  void UseGuideLineItem() {}
  /// Loads the play scene anew.
  void TestResetBtn();
};
