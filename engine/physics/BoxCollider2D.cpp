/*
 * Clamps a box's extents and turns them into corner points.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  if (size == size_) return;
  size_ = size;
  MarkShapeDirty();
}

void BoxCollider2D::LocalShape(ShapeSet2D& out) const {
  Vec2 h = size_ * 0.5f, o = offset();
  out.kind = ShapeSet2D::Kind::Polygon;
  // Counter-clockwise from the minimum corner: size (2, 1) at offset (3, 0) spans (2, -0.5) to (4,
  // 0.5).
  out.points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  out.radius = 0;
}

}  // namespace engine
