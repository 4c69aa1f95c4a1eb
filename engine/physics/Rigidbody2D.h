#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class PhysicsSystem;
class Collider2D;

/// How a body moves: a dynamic body under gravity, forces and contacts; a kinematic body only where
/// its transform is put.
enum class RigidbodyType2D { Dynamic, Kinematic };

/// A physics body for the colliders on its object and on the object's descendants. The body follows its
/// object's transform (world x, y and z rotation): moving the transform moves the body there. A dynamic
/// body writes its pose back to the transform after each step. Units are world units (one per metre);
/// gravity is (0, -9.81).
///
/// Deactivating the object (a pool despawn) or disabling this component takes the body and its colliders
/// out of the physics at once, ends their contacts and drops the body's velocity; reactivation puts the
/// body back where its transform is.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}

  /// May be switched at any time. A body made kinematic stops (its velocity is dropped) and from then
  /// on moves only with its transform; a body made dynamic starts from rest under gravity.
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  /// Multiplier of the world's gravity for this body (default 1).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  /// The body's mass (default 1), whatever the size of its colliders.
  float mass() const { return mass_; }
  /// Masses at or below zero are refused with an error.
  void SetMass(float mass);

  /// Linear velocity in world units per second. A kinematic body has none; setting it is ignored.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);

  /// Adds a force (world units, mass 1 = one unit of force) that acts over the next physics step of
  /// 0.02 s, changing the velocity by force / mass × 0.02. Nothing happens for a kinematic body.
  void AddForce(Vec2 force);

  /// The body's world position and rotation (degrees) as the physics holds them.
  Vec2 position() const;
  float rotation() const;

  /// True while the body takes part in the physics (enabled, object active).
  bool isSimulated() const { return isActiveAndEnabled() && body_ != nullptr; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Collider2D;

  PhysicsSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  float mass_ = 1;
  Vec2 velocity_{};        // kept while there is no body
  Vec2 pendingForce_{};    // forces added before the body exists
  Vec3 syncedPose_{};      // x, y, angle (degrees) of the transform when body and transform last agreed
  bool massDirty_ = true;
  std::vector<Collider2D*> attached_;  // colliders whose fixtures sit on this body
};

}  // namespace engine
