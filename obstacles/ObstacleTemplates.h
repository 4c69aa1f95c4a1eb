#pragma once

namespace engine {
class Pool;
}

/// The pooled templates of the insect family that the board spawns: every insect (named like its
/// class: "Obstacle_Fly" ... "Obstacle_InsectBug", "Obstacle_Spider"), the crystal overlays
/// "Obstacle_Crystal_G", "_P", "_R", "_Y", the ice "Obstacle_Ice", the smoke "Obstacle_Smoke" and the
/// riders "Obstacle_Ladybug", "Obstacle_Mosquito", "Obstacle_Mite", "Obstacle_FireFly".
struct ObstacleTemplates {
  /// Registers every template of the family missing from `pool`.
  static void Register(engine::Pool& pool);
  /// Adds the step "obstacles.templates" (order 150) to the play scene's builder, which registers them
  /// on "PoolManager" whenever the play scene is built. Call once before the play scene is built.
  static void Install();
};
