/*
 * Forwards the static queries to the physics system of the current world, which is created on
 * first use. Without a current world they return a false hit, nullptr, an empty list or the
 * default gravity. A hit looks up its rigidbody and transform through the collider pointer at each
 * call, so read them while that collider still exists.
 */
#include "engine/physics/Physics2D.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit2D::transform() const {
  if (!collider) return nullptr;
  if (Rigidbody2D* rb = rigidbody()) return &rb->transform();
  return &collider->transform();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
  World* w = World::Current();
  return w ? PhysicsSystem::Of(*w).Raycast(origin, direction, distance) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
  World* w = World::Current();
  return w ? PhysicsSystem::Of(*w).OverlapPoint(point) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
  World* w = World::Current();
  return w ? PhysicsSystem::Of(*w).OverlapPointAll(point) : std::vector<Collider2D*>{};
}

Vec2 Physics2D::gravity() {
  World* w = World::Current();
  return w ? PhysicsSystem::Of(*w).gravity() : Vec2{0, -9.81f};
}

}  // namespace engine
