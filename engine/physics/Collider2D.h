#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class ContactTracker;
class OverlapFinder;
class Rigidbody2D;
class Transform;

/// A collider's shapes in collider-local units (before scale) or in its body's frame (after).
struct ShapeSet2D {
  enum class Kind : uint8_t { Circle, Polygon, Edges };
  Kind kind = Kind::Circle;
  std::vector<Vec2> points;  ///< circle: its centre; polygon: its corners in order; edges: the polyline
  float radius = 0;          ///< circles only
  bool operator==(const ShapeSet2D&) const = default;
};

/// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or on an
/// ancestor (the body it moves with); without one it stays fixed where its transform puts it. Its size
/// follows the transform's scale. It takes part in the physics while it is enabled, its object is active
/// and its rigidbody (if any) is enabled: switching it off, or deactivating the object (a pool despawn),
/// removes it at once and ends its contacts; switching it on again brings it back at the next step.
///
/// Contacts are reported after the physics step, never inside it, to every component of the collider's
/// object (disabled ones too, so that a handler may switch one on in response) and of the rigidbody's
/// object when the collider sits on a child of it. Exits reach only a side that was told of the enter.
/// A collider taken out of the physics by a handler hears nothing more in that dispatch; its partners
/// get their exits. Destroying a collider (or its object) ends its contacts without events on either
/// side.
class Collider2D : public Component {
 public:
  /// A trigger reports overlaps (OnTriggerEnter2D/Exit2D) and lets bodies pass; a solid collider pushes
  /// dynamic bodies and reports OnCollisionEnter2D/Exit2D. A pair is a trigger contact when either side
  /// is a trigger at the moment the contact begins.
  ///
  /// Flipping the flag while contacts exist changes how the pair behaves from the next step on (a pair
  /// that became solid starts to push apart, one that became a trigger lets go) but sends no event: an
  /// existing contact keeps the kind it began with, and its exit, when the colliders part, is of that
  /// same kind. New contacts take the new kind. (Ending and restarting the contact instead would make a
  /// handler that flips the flag on enter and back on exit flip it every step.)
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  /// Centre of the shape in the object's local space (before scale).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// Surface friction (default 0.4) and bounciness (restitution, default 0) against solid colliders.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  /// The rigidbody this collider moves with, or nullptr for a fixed collider.
  Rigidbody2D* attachedRigidbody() const;

  /// True while the collider takes part in the physics (see the class comment).
  bool isSimulated() const;

  /// A number given when the collider first becomes active, in creation order; 0 before. Contact events
  /// are ordered by it.
  uint32_t physicsId() const { return id_; }

 protected:
  Collider2D() = default;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The shape in the collider's local units, offset included, before the transform's scale.
  virtual void LocalShape(ShapeSet2D& out) const = 0;
  /// The shape changed (size, radius, points): it is rebuilt at the next step or query.
  void MarkShapeDirty() { shapeDirty_ = true; }

 private:
  friend class PhysicsSystem;
  friend class ContactTracker;
  friend class OverlapFinder;

  PhysicsSystem* system_ = nullptr;
  uint32_t id_ = 0;
  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0;

  // Physics state kept by the PhysicsSystem.
  bool shapeDirty_ = true;
  bool changed_ = true;                // moved, rebuilt or re-flagged since contacts were last gathered
  Rigidbody2D* owner_ = nullptr;       // resolved owner (cached)
  std::vector<Transform*> chain_;      // transforms from this object up to the owner (or the root)
  uint64_t ownerVersion_ = 0;          // rigidbody set version the cache was resolved at
  b2Body* staticBody_ = nullptr;       // own fixed body when there is no rigidbody
  b2Body* fixtureBody_ = nullptr;      // the body holding fixtures_
  std::vector<b2Fixture*> fixtures_;
  ShapeSet2D built_;                   // the shapes in fixtures_, in the body's frame
  Vec3 builtScale_{};                  // the transform's scale built_ was made for
  Vec3 staticPose_{};                  // x, y, angle (degrees) the static body was placed at
};

}  // namespace engine
