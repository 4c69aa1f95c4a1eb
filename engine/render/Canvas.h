#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// A small vector painter for the drawn sprites: anti-aliased shapes composited with "over" into a
/// float picture, then packed into a texture. Coordinates are pixels, x right and y down.
class Canvas {
 public:
  /// A colour per point (straight alpha).
  using Paint = std::function<Color(Vec2)>;

  Canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  Vec2 centre() const { return {w_ * 0.5f, h_ * 0.5f}; }

  static Paint Solid(Color c);
  /// Radial gradient through three colours (inner at the centre, mid at half radius, outer at radius).
  static Paint Radial(Vec2 centre, float radius, Color inner, Color mid, Color outer);
  static Paint Linear(Vec2 from, Vec2 to, Color a, Color b);

  void FillCircle(Vec2 c, float r, const Paint& p);
  void FillEllipse(Vec2 c, Vec2 radii, float rotationDeg, const Paint& p);
  void FillRoundRect(float x, float y, float w, float h, float radius, const Paint& p);
  void FillPolygon(const std::vector<Vec2>& pts, const Paint& p);
  /// A star of `points` tips between the two radii; the first tip points up, turned by rotationDeg.
  void FillStar(Vec2 c, int points, float outer, float inner, float rotationDeg, const Paint& p);
  void StrokeCircle(Vec2 c, float r, float width, const Paint& p);
  void StrokeLine(Vec2 a, Vec2 b, float width, const Paint& p);
  void StrokePolyline(const std::vector<Vec2>& pts, float width, const Paint& p, bool closed = false);
  /// An arc of the circle from a0 to a1 degrees (0 to the right, counter-clockwise on screen).
  void StrokeArc(Vec2 c, float r, float a0, float a1, float width, const Paint& p);
  /// Fills the whole picture.
  void Fill(const Paint& p);

  std::shared_ptr<Texture> ToTexture() const;

  /// Points of a regular polygon (first vertex straight up, turned by rotationDeg).
  static std::vector<Vec2> RegularPolygon(Vec2 c, int sides, float r, float rotationDeg = 0);

 private:
  /// Composites the paint over the area where `sdf` (signed distance in pixels, negative inside) < 0.5,
  /// limited to the box [x0, x1) x [y0, y1).
  template <class Sdf>
  void Shade(float x0, float y0, float x1, float y1, const Sdf& sdf, const Paint& p);
  int w_, h_;
  std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace engine
