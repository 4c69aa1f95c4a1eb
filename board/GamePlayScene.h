#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

/// The play scene "GamePlay", built by an ordered list of named steps so that every library adds its
/// own part (pool templates, managers, screen objects) to the same scene. The board's own steps:
/// - "board.templates" (order 100): the board's pool templates on "PoolManager" (BoardTemplates);
/// - "board.layout" (order 200): the camera "MainCamera2d", the play area "GameScale" with its markers
///   "TopLine" and "BottomLine", the board holder "Bubble_Set" with the bubble holder "Bubble_Board",
///   "DropingBubble_Set", "Obstacle_Set", the cannon "Canon_Top" with its ready slot "Shoot_StartPos"
///   and the shot holder "Shoot_Pos" beside it, and the managers "GameUtils" and "GamePlay_BubbleSetter".
/// Later steps find these objects by name under the root.
class GamePlayScene {
 public:
  static constexpr const char* kName = "GamePlay";
  /// One part of the build; it receives the scene's root "GamePlay".
  using Step = std::function<void(engine::GameObject& root)>;

  /// Adds a step, or replaces the step of the same name. Steps run in ascending order (equal orders in
  /// the order they were first added). Templates belong before order 200, scene objects after it.
  static void AddStep(std::string name, int order, Step step);
  static bool HasStep(const std::string& name);
  /// Registers the scene (with the board's own steps) with the current world's scene facility.
  static void Register();
  /// Runs every step into `root` (what the scene facility calls).
  static void Build(engine::GameObject& root);

  /// Starts `level` directly: GamePlayDatas::SetLevel, the play scene loaded (as the first scene when
  /// none is) and shown, then the stage start: "Force_Start" sent to the scene root when a component
  /// there answers it, else the board builder's Force_Start. False (logged) when the level has no stage
  /// record; the board builder then clears the board and builds none.
  static bool StartLevel(int level);
};
