#pragma once
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Pool;
class World;
}  // namespace engine

/// The pooled templates of the board's pieces: the bubbles ("Green_Bubble", "Purple_Bubble",
/// "Red_Bubble", "Yellow_Bubble" and the colourless "Blue_Bubble"), the honey chip "HoneyChip", the
/// honeycomb "Boss_Collect", the bee objects of collect bubbles and the spike and tornado overlays.
struct BoardTemplates {
  /// Bubbles sit on the board at scale 0.65; pictures drawn on a bubble are scaled by the inverse so that
  /// they show at their own size (a board bubble is 0.56 units across).
  static constexpr float kBubbleArtScale = 1.0f / 0.65f;
  /// Radius of a bubble's collider on the board (its own units; the honey chip's too).
  static constexpr float kBoardRadius = 0.4f;
  /// World radius a board bubble's collider covers (0.4 at the bubble's scale 0.65): the size of the
  /// honeycomb's collider.
  static constexpr float kCellRadius = kBoardRadius * 0.65f;
  /// The sprite of the colourless bubble template.
  static constexpr const char* kColourlessSprite = "Bubble_Blue";

  /// Registers every board template missing from `pool` (templates already there are kept, so another
  /// library may register its own version first).
  static void Register(engine::Pool& pool);
  /// The same on the pool "PoolManager" of the current world.
  static void Register();

  /// A child object of `parent` holding a sprite at the bubble art scale (times `scale`), for the
  /// templates of things drawn on a bubble.
  static engine::GameObject& AddPicture(engine::GameObject& parent, std::string_view childName,
                                        std::string_view sprite, engine::Vec3 localPos = {0, 0, 0}, float scale = 1.0f);
};
