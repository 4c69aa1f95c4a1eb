/*
 * Holds a sprite by name or by pointer and draws it as one textured quad. SetSprite with a name
 * only stores the name; the first later call of sprite() asks the catalogue, and size, Draw and
 * ContentSignature all go through it. Draw builds the map from texels to frame pixels and hands it
 * to DrawTexture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/SpriteCatalogue.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string_view spriteName, Color color) : color_(color) { SetSprite(spriteName); }

void SpriteRenderer::SetSprite(std::string_view name) {
  // Repeating the current name keeps the sprite already found, or leaves a pending lookup pending.
  if (name == name_ && (sprite_ || !resolved_)) return;
  name_ = std::string(name);
  sprite_.reset();
  // An empty name counts as resolved, so sprite() returns null without asking the catalogue.
  resolved_ = name_.empty();
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
  name_ = sprite ? sprite->name : std::string();
  sprite_ = std::move(sprite);
  resolved_ = true;
}

const std::shared_ptr<const Sprite>& SpriteRenderer::sprite() const {
  if (!resolved_) {
    sprite_ = SpriteCatalogue::Get(name_);
    resolved_ = true;
  }
  return sprite_;
}

Vec2 SpriteRenderer::size() const {
  if (drawSize_.x != 0 || drawSize_.y != 0) return drawSize_;
  const auto& s = sprite();
  return s ? s->size() : Vec2{};
}

uint64_t SpriteRenderer::ContentSignature() const {
  const auto& s = sprite();
  // The pointers are hashed, not the pixels: pixels edited in place leave the signature unchanged.
  uint64_t h = MixSignature(0, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s.get())));
  h = MixSignature(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s ? s->texture.get() : nullptr)));
  h = MixSignature(h, color_);
  h = MixSignature(MixSignature(h, drawSize_.x), drawSize_.y);
  return MixSignature(h, static_cast<uint64_t>(flipX_) | static_cast<uint64_t>(flipY_) << 1);
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
  const auto& s = sprite();
  if (!s || !s->texture || s->texture->empty() || color_.a <= 0) return;
  const Transform& t = transform();
  Vec3 o = t.TransformPoint({0, 0, 0});
  // Subtracting the origin leaves the object's axes with rotation and scale but no position.
  Vec3 ax = t.TransformPoint({1, 0, 0}) - o;
  Vec3 ay = t.TransformPoint({0, 1, 0}) - o;
  Vec2 po = ctx.ToPixel({o.x, o.y});
  float k = ctx.pixelsPerUnit;
  Vec2 sz = size();
  float sx = flipX_ ? -sz.x : sz.x, sy = flipY_ ? -sz.y : sz.y;
  float W = static_cast<float>(s->texture->width), H = static_cast<float>(s->texture->height);
  float px = s->pivot.x, py = s->pivot.y;
  // Texel (u, v), v down, to local units: x = sx (u / W - px), y = sy (1 - v / H - py); local to world
  // through the transform's axes; world to frame pixels with y flipped.
  float lx0 = -sx * px, ly0 = sy * (1 - py);
  Affine2 m;
  m.a = k * ax.x * sx / W;
  m.b = -k * ax.y * sx / W;
  m.c = -k * ay.x * sy / H;
  m.d = k * ay.y * sy / H;
  m.tx = po.x + k * (ax.x * lx0 + ay.x * ly0);
  m.ty = po.y - k * (ax.y * lx0 + ay.y * ly0);
  DrawTexture(ctx.frame, s->texture, m, color_, &ctx.cache);
}

}  // namespace engine
