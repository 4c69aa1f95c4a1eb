#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.h"

class b2Contact;

namespace engine {

class Collider2D;

/// The contact bookkeeping of the PhysicsSystem. After each step the system reports every touching
/// pair of colliders; the tracker compares them with the pairs touching before, queues the exits and
/// then the enters (each group ordered by the pair's collider ids, so the order repeats from run to run)
/// and dispatches them. Box2D is never changed from inside its step: handlers run only in Dispatch.
///
/// During a dispatch nothing more is delivered to a collider that an earlier handler switched off,
/// deactivated or destroyed; an enter whose pair ended before its turn is dropped together with its
/// exit.
class ContactTracker {
 public:
  /// A pair that touches after this step; `contact` (may be null) gives the contact points.
  void Observe(Collider2D& x, Collider2D& y, const b2Contact* contact, bool byOverlapTest);
  /// Ends the observation of a step: queues the exits and enters since the previous step.
  void EndStep();
  /// Delivers the queued events (also those queued by handlers while it runs).
  void Dispatch();

  /// A collider left the physics: its contacts end now. Each partner that was told of a contact gets
  /// its exit at the next dispatch (or later in the running one); the collider itself gets nothing.
  void EndContactsOf(Collider2D& c);
  /// A collider is being destroyed: its contacts end without events, queued events naming it go.
  void Forget(Collider2D& c);

  bool HasPair(const Collider2D& x, const Collider2D& y) const;
  /// Calls f(a, b) for each current pair that the overlap test (not Box2D) found.
  template <class F>
  void ForEachOverlapPair(F f) const {
    for (auto& [key, p] : pairs_)
      if (p.byOverlapTest) f(*p.a, *p.b);
  }
  size_t pairCount() const { return pairs_.size(); }
  bool dispatching() const { return dispatching_; }

 private:
  struct Pair {
    Collider2D* a;  // the lower physics id
    Collider2D* b;
    bool trigger;
    bool announced;  // its enter has been dispatched
    bool byOverlapTest;
    uint64_t serial;
  };
  struct Seen {
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
    const b2Contact* contact;
    bool byOverlapTest;
  };
  enum class Type : uint8_t { Enter, Exit };
  enum class Side : uint8_t { Both, AOnly, BOnly };
  struct Event {
    Type type;
    bool trigger;
    Side side;
    uint64_t key;
    uint64_t serial;
    Collider2D* a;
    Collider2D* b;
    std::vector<Vec2> points;  // collision enter: world contact points
    Vec2 normal;               // from a towards b
    bool dead = false;
  };

  static uint64_t KeyOf(const Collider2D& x, const Collider2D& y);
  void DeliverSide(size_t index, bool toA);
  Event MakeEnter(const Pair& p, uint64_t key, const b2Contact* contact) const;

  std::map<uint64_t, Pair> pairs_;
  std::vector<Seen> seen_;
  std::vector<Event> queue_;
  uint64_t nextSerial_ = 1;
  bool dispatching_ = false;
};

}  // namespace engine
