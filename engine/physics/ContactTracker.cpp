#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

uint64_t ContactTracker::KeyOf(const Collider2D& x, const Collider2D& y) {
  uint32_t i = x.id_, j = y.id_;
  if (i > j) std::swap(i, j);
  return (static_cast<uint64_t>(i) << 32) | j;
}

void ContactTracker::Observe(Collider2D& x, Collider2D& y, const b2Contact* contact, bool byOverlapTest) {
  Collider2D* a = &x;
  Collider2D* b = &y;
  if (a->id_ > b->id_) std::swap(a, b);
  seen_.push_back({KeyOf(*a, *b), a, b, contact, byOverlapTest});
}

bool ContactTracker::HasPair(const Collider2D& x, const Collider2D& y) const {
  return pairs_.count(KeyOf(x, y)) != 0;
}

ContactTracker::Event ContactTracker::MakeEnter(const Pair& p, uint64_t key, const b2Contact* contact) const {
  Event e{Type::Enter, p.trigger, Side::Both, key, p.serial, p.a, p.b, {}, {}};
  if (!p.trigger && contact) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    for (int i = 0; i < n; ++i) e.points.push_back({wm.points[i].x, wm.points[i].y});
    // Box2D's normal points from its fixture A to B; ours from the pair's a to b.
    e.normal = {wm.normal.x, wm.normal.y};
    auto* fa = const_cast<b2Fixture*>(contact->GetFixtureA());
    if (reinterpret_cast<Collider2D*>(fa->GetUserData().pointer) != p.a) e.normal = -e.normal;
  }
  return e;
}

void ContactTracker::EndStep() {
  // A pair may be seen several times (one per fixture pair of edge colliders): keep its first sighting.
  std::stable_sort(seen_.begin(), seen_.end(), [](const Seen& l, const Seen& r) { return l.key < r.key; });
  seen_.erase(std::unique(seen_.begin(), seen_.end(), [](const Seen& l, const Seen& r) { return l.key == r.key; }),
              seen_.end());
  std::vector<Event> exits, enters;
  auto it = pairs_.begin();
  size_t i = 0;
  while (it != pairs_.end() || i < seen_.size()) {
    if (i == seen_.size() || (it != pairs_.end() && it->first < seen_[i].key)) {
      // Touching before, not now.
      const Pair& p = it->second;
      if (p.announced) exits.push_back({Type::Exit, p.trigger, Side::Both, it->first, p.serial, p.a, p.b, {}, {}});
      it = pairs_.erase(it);
    } else if (it == pairs_.end() || seen_[i].key < it->first) {
      // Touching now, not before: the kind is fixed here for the contact's life.
      const Seen& s = seen_[i];
      Pair p{s.a, s.b, s.a->isTrigger_ || s.b->isTrigger_, false, s.byOverlapTest, nextSerial_++};
      pairs_.emplace_hint(it, s.key, p);
      enters.push_back(MakeEnter(p, s.key, s.contact));
      ++i;
    } else {
      it->second.byOverlapTest = seen_[i].byOverlapTest;
      ++it;
      ++i;
    }
  }
  seen_.clear();
  for (auto& e : exits) queue_.push_back(std::move(e));
  for (auto& e : enters) queue_.push_back(std::move(e));
}

void ContactTracker::EndContactsOf(Collider2D& c) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Pair& p = it->second;
    if (p.a != &c && p.b != &c) {
      ++it;
      continue;
    }
    // Only the partner hears of it, and only if it was told of the contact (an enter still waiting in
    // the queue is dropped instead, since its pair is gone).
    if (p.announced)
      queue_.push_back({Type::Exit, p.trigger, p.a == &c ? Side::BOnly : Side::AOnly, it->first, p.serial, p.a, p.b, {}, {}});
    it = pairs_.erase(it);
  }
}

void ContactTracker::Forget(Collider2D& c) {
  std::erase_if(pairs_, [&](const auto& kv) { return kv.second.a == &c || kv.second.b == &c; });
  for (Event& e : queue_)
    if (e.a == &c || e.b == &c) e.dead = true;
  std::erase_if(seen_, [&](const Seen& s) { return s.a == &c || s.b == &c; });
}

void ContactTracker::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  // By index: handlers may queue further events (exits of colliders they switch off), which run in turn.
  for (size_t i = 0; i < queue_.size(); ++i) {
    if (queue_[i].dead) continue;
    if (queue_[i].type == Type::Enter) {
      auto it = pairs_.find(queue_[i].key);
      if (it == pairs_.end() || it->second.serial != queue_[i].serial) continue;  // ended before its turn
      it->second.announced = true;
    }
    Side side = queue_[i].side;
    if (side != Side::BOnly) DeliverSide(i, true);
    if (side != Side::AOnly && !queue_[i].dead) DeliverSide(i, false);
  }
  queue_.clear();
  dispatching_ = false;
}

void ContactTracker::DeliverSide(size_t index, bool toA) {
  Collider2D* self = toA ? queue_[index].a : queue_[index].b;
  Collider2D* other = toA ? queue_[index].b : queue_[index].a;
  if (!self->isSimulated()) return;
  const Type type = queue_[index].type;
  const bool trigger = queue_[index].trigger;
  Collision2D collision;
  if (!trigger) {
    collision.collider = other;
    collision.rigidbody = other->owner_;
    collision.ownCollider = self;
    collision.ownRigidbody = self->owner_;
    Vec2 normal = toA ? -queue_[index].normal : queue_[index].normal;  // towards the receiver
    for (Vec2 p : queue_[index].points) collision.contacts.push_back({p, normal});
  }
  GameObject* receivers[2] = {&self->gameObject(), nullptr};
  if (self->owner_ && &self->owner_->gameObject() != receivers[0]) receivers[1] = &self->owner_->gameObject();
  for (GameObject* obj : receivers) {
    if (!obj) continue;
    // Components added by a handler do not take part in this event.
    size_t n = obj->components().size();
    for (size_t k = 0; k < n && k < obj->components().size(); ++k) {
      if (queue_[index].dead || !self->isSimulated()) return;
      Component* comp = obj->components()[k].get();
      if (comp->isDestroyed()) continue;
      if (trigger) {
        if (type == Type::Enter)
          comp->OnTriggerEnter2D(*other);
        else
          comp->OnTriggerExit2D(*other);
      } else {
        if (type == Type::Enter)
          comp->OnCollisionEnter2D(collision);
        else
          comp->OnCollisionExit2D(collision);
      }
    }
  }
}

}  // namespace engine
