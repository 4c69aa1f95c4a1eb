#pragma once
#include <cstdint>
#include <vector>

class b2World;
class b2Fixture;

namespace engine {

class Collider2D;
class ContactTracker;

/// Finds the touching pairs that Box2D does not pair: neither body dynamic (two kinematic bodies, or a
/// kinematic body and a fixed collider), at least one side a trigger, or a pair that began so and still
/// touches. Pairs of two colliders unchanged since the last step stand as they were; a changed collider
/// (moved, rebuilt, re-flagged, switched on) looks for its partners again: through Box2D's tree when
/// few changed (a shot in flight), in one pass over a grid when many did (a board moved by its holder).
class OverlapFinder {
 public:
  static constexpr int kTreeQueryLimit = 16;  ///< changed colliders up to which the tree is queried
  static constexpr float kCellSize = 1.0f;

  void Find(const std::vector<Collider2D*>& colliders, b2World& world, ContactTracker& contacts);

 private:
  struct Item {
    b2Fixture* fixture;
    Collider2D* collider;
    float lowX, lowY, highX, highY;  // tight bounds
    bool changed, fixed;
    int32_t cellX = 0, cellY = 0;    // grid cell of the lower corner
  };
  void TestPair(const Item& a, const Item& b, ContactTracker& contacts) const;
  void QueryTree(b2World& world, ContactTracker& contacts);
  void SweepGrid(ContactTracker& contacts);

  std::vector<Item> items_;
  std::vector<uint64_t> entries_;  // cell (16 + 16 bits, wrapping) above an item index (32 bits)
  std::vector<uint32_t> large_;  // items spanning too many cells, tested against all
};

}  // namespace engine
