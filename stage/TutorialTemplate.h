#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

/// The template "Tutorial_Set" of the in-game tutorials on the pool "PoolManager": the tutorial
/// component on its root; the dimmer "Black_BG" (a full-screen picture whose touch box swallows
/// touches); every panel "tutorial_<level>" (the pages "_step1" and "_step2" inside their tutorial's
/// panel) with a short text of what it teaches and its control ("Btn_OK_<panel>", or
/// "Btn_Close_<panel>" on the pages that end a tutorial); the pointing hands "Tutorial_Touch_*" and
/// the markers "Tutorial_Pos_6" and "Tutorial_Pos_22".
///
/// Depths, with the template placed at world z -400 by the stage controller: the dimmer stands at
/// -325, so that the booster buttons at -320 stay behind it while those raised to -450 (and the rainbow
/// and fireball auras, at the ball's depth - 320) come in front; the panels stand at -420.
struct TutorialTemplate {
  static constexpr const char* kName = "Tutorial_Set";
  /// Builds one instance of the template.
  static engine::GameObject& Build(engine::World& world);
  /// Registers the template on "PoolManager" when it is missing.
  static void Register();
  /// Adds the play scene step "stage.tutorials.templates" (order 180) that registers it.
  static void AddTemplateStep();
};
