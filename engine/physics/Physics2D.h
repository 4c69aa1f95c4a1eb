#pragma once
#include <limits>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// The result of a ray cast; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;            ///< where the ray met the collider (the origin for a ray starting inside)
  Vec2 normal;           ///< surface normal at the hit; against the ray for a ray starting inside
  float distance = 0;    ///< from the origin to the point

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;
  /// The rigidbody's transform, or the collider's when it has no rigidbody.
  Transform* transform() const;
};

/// Queries against the current world's colliders (triggers included), as they stand now: transforms
/// moved since the last step are taken into account.
class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The first collider along the ray from `origin` in `direction` within `distance`. A collider that
  /// contains the origin (on its outline or inside) is hit at the origin with distance 0; when several
  /// do, the one created first. A zero direction only looks at the origin.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity);
  /// The first collider (in creation order) whose shape contains the point, or nullptr.
  static Collider2D* OverlapPoint(Vec2 point);
  /// Every collider whose shape contains the point, in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
  /// The world's gravity, (0, -9.81).
  static Vec2 gravity();
};

}  // namespace engine
