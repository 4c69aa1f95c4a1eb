#pragma once
#include <string>
#include <string_view>

#include "engine/render/Renderer2D.h"

namespace engine {

/// Where the text block sits relative to its object's position.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
/// How lines of a multi-line text line up with each other.
enum class TextAlignment { Left, Center, Right };

/// A text item: UTF-8 text in DejaVu Sans, one colour, `characterSize` world units per em (times the
/// object's world y scale), lines split at '\n'. Texts are drawn upright (the object's rotation is not
/// applied) and their rendered lines are cached.
class TextRenderer : public Renderer2D {
 public:
  TextRenderer() = default;
  explicit TextRenderer(std::string_view text, float characterSize = 0.4f, Color color = Color::White())
      : text_(text), color_(color), size_(characterSize) {}

  const std::string& text() const { return text_; }
  void SetText(std::string_view t) { text_ = std::string(t); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float characterSize() const { return size_; }
  void SetCharacterSize(float s) { size_ = s > 0 ? s : 0; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a) { anchor_ = a; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  bool bold() const { return bold_; }
  void SetBold(bool b) { bold_ = b; }

  /// The size of the text block in world units at the object's present scale, as the default camera
  /// (100 pixels per unit) would draw it.
  Vec2 Measure() const;

  void Draw(const DrawContext& ctx) override;
  uint64_t ContentSignature() const override;

 private:
  int PixelSize(float pixelsPerUnit) const;
  std::string text_;
  Color color_ = Color::White();
  float size_ = 0.4f;
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  TextAlignment alignment_ = TextAlignment::Center;
  bool bold_ = false;
};

}  // namespace engine
