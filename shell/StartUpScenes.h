#pragma once

/// The app's own scenes besides play: "GameStart" (the first scene, with the start-up objects, the
/// popup layer and the splash), "Loading" (the loading screen), and, through their own builders, the
/// world map and the title. Every scene's root is named after its scene.
class StartUpScenes {
 public:
  /// Registers the scenes with the current world's scene facility.
  static void Register();
  /// Tests and the straight-into-a-stage start: the splash seconds of the next built start-up scene
  /// (default 2); a negative value builds it without a splash.
  static void SetSplashSeconds(float seconds);
};
