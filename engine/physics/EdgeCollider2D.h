#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// An open polyline (walls, floors, pot rims), solid from both sides, through `points` (object-local,
/// shifted by the offset). It has no inside: a point query or a ray starting on it does not find it.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

  const std::vector<Vec2>& points() const { return points_; }
  /// At least two points make a segment; fewer leave the collider without shape.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void LocalShape(ShapeSet2D& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
