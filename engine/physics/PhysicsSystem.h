#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/OverlapFinder.h"
#include "engine/physics/Physics2D.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The 2D physics of a world, on Box2D. Each fixed step (0.02 s, OnFixedStep at order 200):
/// 1. bodies and shapes are brought up to date with their transforms and settings (Sync);
/// 2. Box2D steps; dynamic bodies write their pose back to their transforms;
/// 3. the touching pairs are gathered: Box2D's contacts, plus an overlap test of its own for pairs where
///    neither body is dynamic and one is a trigger (two kinematic bodies, or a kinematic body and a
///    fixed collider), which Box2D does not pair;
/// 4. the contact events since the previous step are dispatched (see ContactTracker).
class PhysicsSystem : public System {
 public:
  static constexpr int kOrder = 200;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The physics of `world`, added when absent.
  static PhysicsSystem& Of(World& world);

  void OnFixedStep() override;
  /// Steps the physics by `dt` seconds (OnFixedStep passes the fixed step); for tests and benchmarks.
  void Simulate(float dt);
  /// Brings the bodies and shapes up to date with transforms and component settings. Runs before each
  /// step and each query; cheap when nothing changed.
  void Sync();

  Vec2 gravity() const { return {0, -9.81f}; }
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance);
  Collider2D* OverlapPoint(Vec2 point);
  std::vector<Collider2D*> OverlapPointAll(Vec2 point);

  /// Number of touching pairs the tracker holds (diagnostics).
  size_t contactPairCount() const { return contacts_.pairCount(); }

  // Called by the components.
  void Register(Rigidbody2D& rb);
  void Unregister(Rigidbody2D& rb);
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void BodyOn(Rigidbody2D& rb);
  void BodyOff(Rigidbody2D& rb);
  void ColliderOff(Collider2D& c);
  void ApplyBodyType(Rigidbody2D& rb);
  void ApplyTrigger(Collider2D& c);
  void ApplyMaterial(Collider2D& c);

 private:
  Rigidbody2D* ResolveOwner(Collider2D& c);
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void BuildShapes(Collider2D& c, const Transform& bodyTransform, ShapeSet2D& out) const;
  void CreateFixtures(Collider2D& c, b2Body& body);
  void DestroyFixtures(Collider2D& c);
  void ApplyMass(Rigidbody2D& rb);
  void WriteBack();
  void GatherContacts();
  void FindNewContacts();
  void Moved(b2Body& body);
  void DetachFromOwner(Collider2D& c);

  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;  // in physics-id order
  ContactTracker contacts_;
  OverlapFinder overlaps_;
  uint32_t nextColliderId_ = 1;
  uint64_t ownerVersion_ = 1;  // changes whenever a rigidbody comes or goes
  std::vector<b2Body*> movedBodies_;  // fixed and kinematic bodies moved or rebuilt since the last sync
  ShapeSet2D scratch_;
};

}  // namespace engine
