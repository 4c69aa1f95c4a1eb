#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a named sprite of the catalogue at its object's transform: pivot at the object's position,
/// scaled by the world scale (a negative scale mirrors), turned by the world rotation about z, and
/// multiplied by a tint colour (alpha included).
class SpriteRenderer : public Renderer2D {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string_view spriteName, Color color = Color::White());

  /// The sprite's catalogue name ("" for none).
  const std::string& spriteName() const { return name_; }
  /// Shows the catalogue sprite of this name ("" shows nothing). The picture is made on first use.
  void SetSprite(std::string_view name);
  /// Shows a sprite made by the program (a downloaded picture); its name becomes the sprite's name.
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  /// The sprite shown (resolved from the catalogue when needed); nullptr for none.
  const std::shared_ptr<const Sprite>& sprite() const;

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlipX(bool f) { flipX_ = f; }
  void SetFlipY(bool f) { flipY_ = f; }

  /// Draws the picture stretched to this size in local units instead of its own size; (0, 0) restores
  /// the sprite's own size.
  void SetDrawSize(Vec2 size) { drawSize_ = size; }
  /// The size drawn in local units (before the object's scale).
  Vec2 size() const;

  void Draw(const DrawContext& ctx) override;
  uint64_t ContentSignature() const override;

 private:
  std::string name_;
  mutable std::shared_ptr<const Sprite> sprite_;
  mutable bool resolved_ = true;
  Color color_ = Color::White();
  Vec2 drawSize_{};
  bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
