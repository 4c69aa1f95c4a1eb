/*
 * Reports touching pairs in which neither body is dynamic to the contact tracker, after the world
 * has stepped. Find first confirms the tracked pairs whose two sides are unchanged, then lists the
 * fixtures of all eligible colliders as items and picks one of two searches for the partners of
 * the changed ones. Both searches end in TestPair, which filters a pair and runs the exact test.
 * The changed_ flags must still be set on entry; the caller clears them afterwards.
 */
#include "engine/physics/OverlapFinder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"

namespace engine {
namespace {

// An item covering 16 by 16 cells still enters the grid; one of 16 by 17 (272) goes to large_,
// which limits the entries a single huge collider can add.
constexpr int64_t kMaxCellsPerItem = 256;

bool IsDynamic(const b2Body* b) { return b->GetType() == b2_dynamicBody; }

/// Exact overlap of two single-child fixtures, with a fast path for two circles.
bool Overlap(const b2Fixture* f, const b2Fixture* g) {
  const b2Shape* sf = f->GetShape();
  const b2Shape* sg = g->GetShape();
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Transform& xg = g->GetBody()->GetTransform();
  if (sf->GetType() == b2Shape::e_circle && sg->GetType() == b2Shape::e_circle) {
    auto* cf = static_cast<const b2CircleShape*>(sf);
    auto* cg = static_cast<const b2CircleShape*>(sg);
    b2Vec2 d = b2Mul(xg, cg->m_p) - b2Mul(xf, cf->m_p);
    float reach = cf->m_radius + cg->m_radius + 10.0f * b2_epsilon;  // as b2TestOverlap decides
    return b2Dot(d, d) < reach * reach;
  }
  return b2TestOverlap(sf, 0, sg, 0, xf, xg);
}

struct FixtureQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

// Rounds down instead of toward zero, so -0.5 falls in cell -1 and does not share cell 0 with 0.5.
int64_t CellOf(float v) { return static_cast<int64_t>(std::floor(v / OverlapFinder::kCellSize)); }

/// A grid cell as the upper 32 bits of an entry. Coordinates wrap at 2^16 cells: cells that far apart
/// share entries, which costs a bounds test and nothing else.
uint64_t CellKey(int64_t x, int64_t y) {
  return (static_cast<uint64_t>(static_cast<uint16_t>(x)) << 48) | (static_cast<uint64_t>(static_cast<uint16_t>(y)) << 32);
}
constexpr uint64_t kCellMask = ~uint64_t{0} << 32;

}  // namespace

void OverlapFinder::Find(const std::vector<Collider2D*>& colliders, b2World& world, ContactTracker& contacts) {
  // The empty test comes first because a collider without fixtures has a null fixtureBody_.
  auto eligible = [](const Collider2D& c) {
    return !c.fixtures_.empty() && c.fixtureBody_->IsEnabled() && !IsDynamic(c.fixtureBody_);
  };
  // Neither search tests a pair of two unchanged colliders, so such a pair has to be observed here
  // or it would go unreported this step.
  contacts.ForEachOverlapPair([&](Collider2D& a, Collider2D& b) {
    if (!a.changed_ && !b.changed_ && eligible(a) && eligible(b)) contacts.Observe(a, b, nullptr, true);
  });

  items_.clear();
  int changed = 0;
  for (Collider2D* c : colliders) {
    if (!eligible(*c)) continue;
    changed += c->changed_;
    for (b2Fixture* f : c->fixtures_) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
      items_.push_back({f, c, box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y, c->changed_,
                        f->GetBody()->GetType() == b2_staticBody});
    }
  }
  if (changed == 0) return;
  // The count is of colliders, not fixtures: 16 changed ones query the tree, a 17th switches to
  // the grid.
  if (changed <= kTreeQueryLimit)
    QueryTree(world, contacts);
  else
    SweepGrid(contacts);
}

void OverlapFinder::TestPair(const Item& a, const Item& b, ContactTracker& contacts) const {
  if (!a.changed && !b.changed) return;
  if (a.collider == b.collider || a.fixture->GetBody() == b.fixture->GetBody()) return;
  if (a.fixed && b.fixed) return;
  if (a.lowX > b.highX || b.lowX > a.highX || a.lowY > b.highY || b.lowY > a.highY) return;
  // Two solid colliders pass only if the tracker already holds their pair, so an earlier touch
  // carries on but none begins here.
  if (!a.collider->isTrigger_ && !b.collider->isTrigger_ && !contacts.HasPair(*a.collider, *b.collider)) return;
  if (Overlap(a.fixture, b.fixture)) contacts.Observe(*a.collider, *b.collider, nullptr, true);
}

void OverlapFinder::QueryTree(b2World& world, ContactTracker& contacts) {
  FixtureQuery query;
  for (const Item& a : items_) {
    if (!a.changed) continue;
    b2AABB box;
    box.lowerBound = {a.lowX, a.lowY};
    box.upperBound = {a.highX, a.highY};
    query.found.clear();
    world.QueryAABB(&query, box);
    for (b2Fixture* g : query.found) {
      auto* d = reinterpret_cast<Collider2D*>(g->GetUserData().pointer);
      // The tree holds fixtures of dynamic bodies too, which items_ has already left out, so they
      // are dropped here.
      if (!d || IsDynamic(g->GetBody()) || d->fixtures_.empty()) continue;
      b2AABB gb;
      // The tree answers by its enlarged boxes; tight bounds let TestPair reject near misses
      // before the exact test.
      g->GetShape()->ComputeAABB(&gb, g->GetBody()->GetTransform(), 0);
      Item b{g, d, gb.lowerBound.x, gb.lowerBound.y, gb.upperBound.x, gb.upperBound.y, d->changed_,
             g->GetBody()->GetType() == b2_staticBody};
      // A pair of two changed colliders is found from both sides; the tracker keeps one.
      TestPair(a, b, contacts);
    }
  }
}

void OverlapFinder::SweepGrid(ContactTracker& contacts) {
  entries_.clear();
  large_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    int64_t x0 = CellOf(it.lowX), x1 = CellOf(it.highX), y0 = CellOf(it.lowY), y1 = CellOf(it.highY);
    // The lower cells decide where a pair is tested: (2, 3) and (3, 1) give cell (3, 3).
    it.cellX = static_cast<int32_t>(x0);
    it.cellY = static_cast<int32_t>(y0);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerItem) {
      large_.push_back(i);
      continue;
    }
    for (int64_t x = x0; x <= x1; ++x)
      for (int64_t y = y0; y <= y1; ++y) entries_.push_back(CellKey(x, y) | i);
  }
  // Sorting brings the entries of one cell together, so each run from s to e is a single cell.
  std::sort(entries_.begin(), entries_.end());
  for (size_t s = 0; s < entries_.size();) {
    uint64_t cell = entries_[s] & kCellMask;
    size_t e = s + 1;
    while (e < entries_.size() && (entries_[e] & kCellMask) == cell) ++e;
    for (size_t i = s; i < e; ++i) {
      // The cast drops the cell bits and leaves the item index.
      const Item& a = items_[static_cast<uint32_t>(entries_[i])];
      for (size_t j = i + 1; j < e; ++j) {
        const Item& b = items_[static_cast<uint32_t>(entries_[j])];
        if (!a.changed && !b.changed) continue;
        if (a.lowX > b.highX || b.lowX > a.highX || a.lowY > b.highY || b.lowY > a.highY) continue;
        // A pair sharing several cells is tested in one of them only: the cell of the corner where
        // their bounds begin to overlap.
        if (CellKey(std::max(a.cellX, b.cellX), std::max(a.cellY, b.cellY)) != cell) continue;
        TestPair(a, b, contacts);
      }
    }
    s = e;
  }
  // Items too large for the grid meet every other item; two large ones meet once.
  for (size_t k = 0; k < large_.size(); ++k) {
    uint32_t l = large_[k];
    for (uint32_t i = 0; i < items_.size(); ++i) {
      bool otherLarge = std::find(large_.begin(), large_.end(), i) != large_.end();
      // With items 2 and 5 both large, the pair is tested when l is 2 and skipped when l is 5.
      if (i != l && (!otherLarge || i > l)) TestPair(items_[l], items_[i], contacts);
    }
  }
}

}  // namespace engine
