/*
 * Ties a collider's life to its world's PhysicsSystem: Awake registers it, disabling takes it out,
 * destruction unregisters it. Offset changes only mark the shape for a later rebuild, while
 * trigger and material changes go to the system at once if one is set.
 */
#include "engine/physics/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::Awake() { PhysicsSystem::Of(world()).Register(*this); }

void Collider2D::OnEnable() { changed_ = true; }  // the shapes are built at the next step or query

void Collider2D::OnDisable() {
  if (system_) system_->ColliderOff(*this);
}

void Collider2D::OnDestroy() {
  if (system_) system_->Unregister(*this);
  system_ = nullptr;
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (system_) system_->ApplyTrigger(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction < 0 ? 0 : friction;
  if (system_) system_->ApplyMaterial(*this);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness < 0 ? 0 : bounciness;
  if (system_) system_->ApplyMaterial(*this);
}

// The search starts at the collider's own object, so a rigidbody there wins over a parent's.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

bool Collider2D::isSimulated() const {
  // Reads the cached owner_ instead of walking the parents again.
  return system_ && isActiveAndEnabled() && (!owner_ || owner_->isActiveAndEnabled());
}

}  // namespace engine
