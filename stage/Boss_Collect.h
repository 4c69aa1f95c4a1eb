#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"  // Ref<T> members

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
struct Collision2D;
}  // namespace engine
class GamePlay_GameClearManager;
class GamePlay_ScoreManager;

/// A honeycomb of a boss stage (template "Boss_Collect"): a physical piece resting among the bubbles.
/// It destroys the shots that touch it (a fireball passes), falls when nothing holds it, and is
/// released when it reaches a pot ("Hole_") or "Boss_Collect_TriggerBox" once the stage has begun:
/// it then flies to the goal picture and arrives 1.2 s later, 500 points and one goal achieved.
class Boss_Collect : public engine::Component {
 public:
  /// Released and flying to the goal.
  bool isDrop = false;
  engine::Rigidbody2D* rigidBody = nullptr;
  engine::CircleCollider2D* circle_Collider = nullptr;
  engine::Ref<GamePlay_ScoreManager> gamePlay_ScoreManager;
  engine::Ref<GamePlay_GameClearManager> gamePlay_GameClearManager;

  /// On the board: kinematic and not released (the board makes it dynamic after each move).
  void Force_Start();
  /// The flight to the goal picture (after the release).
  void MoveTo_TargetUI();
  /// The shake while it grows: rotation to 60 degrees and back, four times.
  void Boss_Collect_Shake();
  /// The arrival: points, goal counters, the end decision, back to the pool.
  void Tween_End();
  /// The pop effect of a destroyed shot of kind `bubbleType` at `transform`, returned after 1 s.
  void Effect_BubbleDestroyed(engine::Transform& transform, int bubbleType);
  /// Returns `effect` to the pool after `time` seconds (its particles stopped first).
  engine::Routine ResetItem(engine::ObjectRef effect, float time);

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  void OnCollisionExit2D(engine::Collision2D& collision) override;

 private:
  void FindParts();
  void Release();
  void ContactEnds(engine::GameObject& other);
  engine::Routine Flight();
};
