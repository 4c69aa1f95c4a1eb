#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle of `radius` around the offset. Its size follows the larger of the transform's x and y
/// scales; the radius may change at any time and takes effect at the next step or query.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}

  float radius() const { return radius_; }
  /// Negative radii are taken as 0 (a collider of radius 0 touches nothing).
  void SetRadius(float radius);

 protected:
  void LocalShape(ShapeSet2D& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
