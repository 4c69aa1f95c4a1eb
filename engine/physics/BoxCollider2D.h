#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// An axis-aligned box of `size` (width, height) around the offset, turning and scaling with its
/// transform.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : size_(size) {}

  Vec2 size() const { return size_; }
  /// Negative extents are taken as 0; a box without area touches nothing.
  void SetSize(Vec2 size);

 protected:
  void LocalShape(ShapeSet2D& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
