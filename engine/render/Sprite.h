#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// A named picture: a texture, the pivot (0..1 from the bottom-left, centred by default) and how many
/// of its pixels make one world unit. Its size in world units is its pixel size / pixelsPerUnit.
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  bool placeholder = false;  ///< drawn in place of an unknown name

  int pixelWidth() const { return texture ? texture->width : 0; }
  int pixelHeight() const { return texture ? texture->height : 0; }
  /// Size in world units.
  Vec2 size() const {
    return pixelsPerUnit > 0 ? Vec2{pixelWidth() / pixelsPerUnit, pixelHeight() / pixelsPerUnit} : Vec2{};
  }

  /// A sprite over a whole texture with the pivot at the centre (for pictures made at run time).
  static std::shared_ptr<const Sprite> FromTexture(std::string name, std::shared_ptr<const Texture> tex,
                                                   float pixelsPerUnit = 100.0f) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(tex);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
};

}  // namespace engine
