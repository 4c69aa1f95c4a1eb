#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine

class GamePlay_AimLine;
class GamePlay_BubbleSetter;
class GamePlay_DestroyBubble;
class GamePlay_GameClearManager;
class GamePlay_ItemManager;
class GamePlay_ShootManager;

/// The cannon (scene object "Canon_Top"). In the ready state with balls left it reads the finger each
/// frame: a press starts aiming (above the split line `GamePlayDatas::Touch_Middle` the cannon points
/// at the finger, at or below it away from it), holding keeps the aim line drawing, releasing fires the
/// ready bubble. A press or release on a touchable control never aims or fires. It also turns the
/// cannon for the stink bug's forced shots and ends the hammer's turn.
class GamePlay_Canon_Top : public engine::Component {
 public:
  /// The cannon; its own object's transform when empty.
  engine::Transform* mTransform = nullptr;
  /// The shot's start point ("Shoot_StartPos"); its local rotation follows the cannon's.
  engine::ObjectRef ShootStartPos_Transform;
  engine::Ref<GamePlay_ShootManager> gamePlay_ShootManager;
  /// The aim line on the same object.
  engine::Ref<GamePlay_AimLine> gamePlay_AimLine;
  /// The camera of "MainCamera2d": touch points and the control test go through it.
  engine::Camera* UICamera = nullptr;
  /// Plays the cannon's fire animation.
  engine::Animator* Shoot_Anim = nullptr;
  /// Last unit vector from the cannon to the touch point, and its raw angle (negated below the line).
  engine::Vec3 diff{};
  float rotZ = 0;
  /// The finger is aiming: from a press the cannon takes (or a hold back into its zone) to the release.
  bool isAim = false;
  bool isTopTouch = false, isBottomTouch = false;
  /// 0 upper zone, 1 lower zone.
  int touchMode = 0;
  /// The cannon's limits as local z angles: 0 to L_Aim (left) and R_Aim to 360 (right).
  float L_Aim = 60, R_Aim = 300;

  /// The touch handling of one frame (pressed, held, released).
  void SeeArrow();
  /// Turns the cannon from the current touch point.
  void Shoot_AimReady();
  /// Level start: rotation 0, limits 60 and 300.
  void Force_Start();
  /// Rotation back to 0.
  void Shoot_AimInit();
  /// A random angle for a forced shot (1 to 60 or 300 to 358).
  void SetStinkBug_Aim();
  /// Starts the routine "HammerDelay".
  void After_Hammer();
  engine::Routine HammerDelay();

  /// The cannon's local z angle in 0..360.
  float AimAngle() const;
  /// Ready bubbles this cannon has fired since creation.
  int ShotsFired() const { return shotsFired_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// A touchable control lies under the pointer (the engine's UI hit test).
  bool ControlHit() const;
  void StopDrawing();
  void StartDrawing();
  /// The pointer's world point through the main camera; false when there is no main camera.
  bool PointerWorld(engine::Vec3& out) const;
  /// The stage record's level number, 0 when there is none.
  static int CurrentLevel();

  engine::Ref<GamePlay_DestroyBubble> gamePlay_DestroyBubble;
  engine::Ref<GamePlay_BubbleSetter> gamePlay_BubbleSetter;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;
  engine::Ref<GamePlay_ItemManager> gamePlay_ItemManager;
  int shotsFired_ = 0;
};

/// At start, finds the aim line on "Canon_Top" and keeps it.
class _AimPlay : public engine::Component {
 public:
  engine::Ref<GamePlay_AimLine> gamePlay_AimLine;

 protected:
  void Start() override;
};
