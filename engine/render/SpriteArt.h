#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Canvas.h"

namespace engine {

/// How the catalogue draws one sprite when no picture file of that name exists: the canvas size, the
/// pixels per world unit (which fixes the sprite's size in the world), the pivot and the painter.
struct SpriteArt {
  int width = 64, height = 64;
  float pixelsPerUnit = 100.0f;
  Vec2 pivot{0.5f, 0.5f};
  std::function<void(Canvas&)> draw;
};

/// The drawn picture for a sprite name, or nothing when the name is unknown. Exact names come first;
/// then the families: "Bubble_character_NN_*" markers, "Obstacle_*" insects and overlays, "Eff_*"
/// effects, "Aim_*" dots, "Btn_*" buttons, "Popup_*" panels, "Img_Popup_Blind*" dimmers and
/// "Background/*" backgrounds.
std::optional<SpriteArt> FindSpriteArt(std::string_view name);

/// Every exact name the art table draws, sorted.
std::vector<std::string> SpriteArtNames();

}  // namespace engine
