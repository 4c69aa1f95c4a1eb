/*
 * Passes the component's life cycle and settings on to PhysicsSystem and reads pose and velocity
 * back from the Box2D body. Awake registers first; the later callbacks act only while system_ is
 * set. While body_ is null, the getters fall back on the stored velocity or on the transform.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Rigidbody2D::Awake() { PhysicsSystem::Of(world()).Register(*this); }

void Rigidbody2D::OnEnable() {
  if (system_) system_->BodyOn(*this);
}

void Rigidbody2D::OnDisable() {
  if (system_) system_->BodyOff(*this);
}

void Rigidbody2D::OnDestroy() {
  if (system_) system_->Unregister(*this);
  system_ = nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  velocity_ = {};
  if (system_) system_->ApplyBodyType(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  // Box2D skips sleeping bodies when it steps, so a resting body would not react to the new scale
  // until something else woke it.
  body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
  // The negated test refuses NaN as well as zero and negative masses.
  if (!(mass > 0)) {
    Log::Error("Rigidbody2D on '" + gameObject().name() + "': mass must be above zero");
    return;
  }
  mass_ = mass;
  massDirty_ = true;
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (type_ == RigidbodyType2D::Kinematic) return;
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (type_ == RigidbodyType2D::Kinematic || !isSimulated()) return;
  // Box2D integrates a force over the step and clears it afterwards, as the default force mode does.
  body_->ApplyForceToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  const b2Vec2& p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (!body_) return transform().eulerAngles().z;
  return body_->GetAngle() * kRad2Deg;
}

}  // namespace engine
