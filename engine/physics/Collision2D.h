#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// One point where two solid colliders touch.
struct ContactPoint2D {
  Vec2 point;   ///< world position
  Vec2 normal;  ///< unit normal pointing from the other collider towards the receiver
};

/// What a collision hook receives: the collider that was touched (the other party) and the receiver's
/// own collider. On enter, the contact points as the step found them; on exit, none.
struct Collision2D {
  Collider2D* collider = nullptr;          ///< the other party's collider
  Rigidbody2D* rigidbody = nullptr;        ///< its rigidbody, nullptr for a fixed collider
  Collider2D* ownCollider = nullptr;       ///< the receiver's collider in this contact
  Rigidbody2D* ownRigidbody = nullptr;     ///< the receiver's rigidbody, if any
  std::vector<ContactPoint2D> contacts;

  /// The other party's object: its rigidbody's object, or the collider's when it has no rigidbody.
  GameObject& gameObject() const;
  Transform& transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
