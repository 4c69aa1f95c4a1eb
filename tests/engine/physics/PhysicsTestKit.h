#pragma once
// Small builders and a contact recorder shared by the physics tests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

/// Writes each contact event of its object as "receiver Event other" into a shared log, noting whether
/// it came inside a fixed step, and runs an optional reaction.
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>* log) : log_(log) {}

  std::function<void(const std::string& event, GameObject& other)> react;
  std::vector<Collision2D> collisions;  // copies of the collision enters
  int outsideFixedStep = 0;

  void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o.gameObject()); }
  void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o.gameObject()); }
  void OnCollisionEnter2D(Collision2D& c) override {
    collisions.push_back(c);
    Note("CollisionEnter", c.collider->gameObject());
  }
  void OnCollisionExit2D(Collision2D& c) override { Note("CollisionExit", c.collider->gameObject()); }

 private:
  void Note(const std::string& event, GameObject& other) {
    if (!world().clock().inFixedStep()) ++outsideFixedStep;
    if (log_) log_->push_back(gameObject().name() + " " + event + " " + other.name());
    if (react) react(event, other);
  }
  std::vector<std::string>* log_;
};

/// An object at `pos` with an optional rigidbody.
inline GameObject& Body(World& w, const std::string& name, Vec2 pos, std::optional<RigidbodyType2D> type,
                        GameObject* parent = nullptr) {
  GameObject& o = w.CreateObject(name, parent);
  o.transform().SetPosition({pos.x, pos.y, 0});
  if (type) o.AddComponent<Rigidbody2D>(*type);
  return o;
}

inline CircleCollider2D& AddCircle(GameObject& o, float radius, bool trigger = false) {
  auto& c = o.AddComponent<CircleCollider2D>(radius);
  c.SetIsTrigger(trigger);
  return c;
}

inline ContactLog& AddLog(GameObject& o, std::vector<std::string>& log) { return o.AddComponent<ContactLog>(&log); }

/// Runs `n` frames of exactly one fixed step each.
inline void Steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Step(Clock::kFixedDeltaTime);
}

inline constexpr auto kDynamic = RigidbodyType2D::Dynamic;
inline constexpr auto kKinematic = RigidbodyType2D::Kinematic;
inline constexpr std::optional<RigidbodyType2D> kFixed = std::nullopt;

}  // namespace physics_test
