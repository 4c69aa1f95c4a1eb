/*
 * Clamps a circle's radius and describes the circle as one centre point plus radius.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius < 0) radius = 0;
  if (radius == radius_) return;
  radius_ = radius;
  MarkShapeDirty();
}

void CircleCollider2D::LocalShape(ShapeSet2D& out) const {
  out.kind = ShapeSet2D::Kind::Circle;
  // Replaces any points already in the set.
  out.points.assign(1, offset());
  out.radius = radius_;
}

}  // namespace engine
