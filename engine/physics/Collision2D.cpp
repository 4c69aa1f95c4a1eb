/*
 * Finds the other party's object, preferring its rigidbody's; without a rigidbody, collider must
 * be set before either call.
 */
#include "engine/physics/Collision2D.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

GameObject& Collision2D::gameObject() const { return rigidbody ? rigidbody->gameObject() : collider->gameObject(); }

Transform& Collision2D::transform() const { return gameObject().transform(); }

}  // namespace engine
