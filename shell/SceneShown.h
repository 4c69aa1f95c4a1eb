#pragma once
#include "shell/SceneManager.h"

/// The scene shown, as the popups and the options gear read it: the scene manager's current scene.
namespace scene_shown {

/// The run's scene manager (through Core), or nullptr when the world has none: a play scene started
/// alone, without the start-up scene, has no scene switcher, and Core is then not asked for one.
Wimbro2::GameStart::SceneManager* Manager();
/// The scene manager's current scene; GameStart while there is no scene manager.
Wimbro2::GameStart::SceneManager::SceneType Type();
/// Whether the scene manager shows `type` now (false without a scene manager).
bool Is(Wimbro2::GameStart::SceneManager::SceneType type);

}  // namespace scene_shown
