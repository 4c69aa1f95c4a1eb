/*
 * Keeps the polyline's points and hands them out shifted by the offset; setting an equal list
 * returns early without marking the shape dirty.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  if (points == points_) return;
  points_ = std::move(points);
  MarkShapeDirty();
}

void EdgeCollider2D::LocalShape(ShapeSet2D& out) const {
  out.kind = ShapeSet2D::Kind::Edges;
  out.points.clear();
  out.points.reserve(points_.size());
  for (Vec2 p : points_) out.points.push_back(p + offset());
  out.radius = 0;
}

}  // namespace engine
