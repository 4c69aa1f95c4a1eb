#pragma once
// Small helpers shared by the drawing and input tests.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"

namespace rtk {

/// Registers a sprite of one opaque colour (w x h pixels at `ppu`) under a test-only name.
inline std::string SolidSprite(const std::string& name, engine::Color c, int w = 10, int h = 10, float ppu = 10) {
  auto tex = std::make_shared<engine::Texture>(w, h, engine::PackPremultiplied(c));
  engine::SpriteCatalogue::Register(engine::Sprite::FromTexture(name, tex, ppu));
  return name;
}

/// Registers a sprite whose left half is `left` and right half `right`.
inline std::string SplitSprite(const std::string& name, engine::Color left, engine::Color right, int w = 20, int h = 10,
                               float ppu = 10) {
  auto tex = std::make_shared<engine::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tex->at(x, y) = engine::PackPremultiplied(x < w / 2 ? left : right);
  engine::SpriteCatalogue::Register(engine::Sprite::FromTexture(name, tex, ppu));
  return name;
}

/// An object at a world position with a sprite.
inline engine::GameObject& SpriteAt(engine::World& w, const std::string& sprite, engine::Vec3 pos,
                                    engine::GameObject* parent = nullptr) {
  auto& o = w.CreateObject(sprite, parent);
  o.transform().SetPosition(pos);
  o.AddComponent<engine::SpriteRenderer>(sprite);
  return o;
}

inline bool Near(engine::Color32 c, int r, int g, int b, int tol = 3) {
  return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

}  // namespace rtk
