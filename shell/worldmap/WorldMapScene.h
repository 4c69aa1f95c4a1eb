#pragma once

namespace engine {
class GameObject;
}

/// The world-map scene "WorldMap": its camera, the level grid in a list view with its row template,
/// the options gear and the map's frame, under the root "WorldMap" that carries `WorldMap`.
class WorldMapScene {
 public:
  static constexpr const char* kName = "WorldMap";
  /// Registers the scene with the current world's scene facility.
  static void Register();
  /// Fills the scene's root.
  static void Build(engine::GameObject& root);
};
