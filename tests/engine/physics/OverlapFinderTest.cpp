/*
 * Moves discs about at random and, after each step, compares the pairs built up from trigger
 * events with a brute-force distance test. The event side is kept up by enters and exits alone, so
 * a missed or surplus event leaves the two sets different.
 */
#include "engine/physics/OverlapFinder.h"

#include <gtest/gtest.h>

#include <set>

#include "PhysicsTestKit.h"

using namespace physics_test;

namespace {

using PairSet = std::set<std::pair<std::string, std::string>>;

/// Keeps the set of touching pairs as the trigger events describe it.
class PairBook : public Component {
 public:
  explicit PairBook(PairSet* pairs) : pairs_(pairs) {}
  void OnTriggerEnter2D(Collider2D& o) override { pairs_->insert(Key(o)); }
  void OnTriggerExit2D(Collider2D& o) override { pairs_->erase(Key(o)); }
 private:
  // Sorts the two names, so both partners of a contact produce the same key and the second report
  // of an enter or exit changes nothing.
  std::pair<std::string, std::string> Key(Collider2D& o) const {
    const std::string& a = gameObject().name();
    const std::string& b = o.gameObject().name();
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
  }
  PairSet* pairs_;
};

struct Disc {
  GameObject* o;
  float r;
  bool kinematic;
};

}  // namespace

TEST(OverlapFinder, FindsWhatAPlainTestOfEveryPairFinds) {
  // Kinematic triggers moved one by one (the tree is queried) or all together by their holder (the
  // grid is swept), among fixed solid discs and a fixed trigger box too large for the grid.
  World w;
  PairSet pairs;
  uint32_t seed = 12345;
  // The upper 24 bits over 2^24 give a value from 0 up to but not including 1. The fixed seed
  // makes each run repeat the same moves.
  auto rnd = [&] { seed = seed * 1664525u + 1013904223u; return static_cast<float>(seed >> 8) / 16777216.0f; };
  GameObject& holder = w.CreateObject("Board");
  std::vector<Disc> discs;
  for (int i = 0; i < 40; ++i) {
    GameObject& o = Body(w, "K" + std::to_string(i), {rnd() * 8 - 4, rnd() * 8 - 4}, kKinematic, &holder);
    float r = 0.1f + 0.3f * rnd();
    AddCircle(o, r, true);
    o.AddComponent<PairBook>(&pairs);
    discs.push_back({&o, r, true});
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& o = Body(w, "F" + std::to_string(i), {rnd() * 8 - 4, rnd() * 8 - 4}, kFixed);
    float r = 0.2f + 0.3f * rnd();
    AddCircle(o, r);
    o.AddComponent<PairBook>(&pairs);
    discs.push_back({&o, r, false});
  }
  GameObject& box = Body(w, "Box", {28, 0}, kFixed);  // x from 3 to 53
  box.AddComponent<BoxCollider2D>(Vec2{50, 50}).SetIsTrigger(true);
  box.AddComponent<PairBook>(&pairs);

  auto expected = [&] {
    PairSet out;
    for (size_t i = 0; i < discs.size(); ++i) {
      Vec2 p = discs[i].o->transform().position().xy();
      // Tests the box's left face only, which is enough while discs stay within 25 of y = 0 and
      // short of its far side. "Box" sorts before the K and F names, as Key would order it.
      if (discs[i].kinematic && p.x + discs[i].r > 3) out.insert({"Box", discs[i].o->name()});
      for (size_t j = i + 1; j < discs.size(); ++j) {
        // Two fixed colliders report no triggers, even where they overlap.
        if (!discs[i].kinematic && !discs[j].kinematic) continue;
        Vec2 q = discs[j].o->transform().position().xy();
        if (Vec2::Distance(p, q) < discs[i].r + discs[j].r) {
          auto a = discs[i].o->name(), b = discs[j].o->name();
          out.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
      }
    }
    return out;
  };

  size_t most = 0;
  for (int step = 0; step < 80; ++step) {
    if (step % 2 == 0) {
      // Moving the holder keeps the K discs' mutual distances, so only their pairs with fixed
      // colliders can change here.
      holder.transform().Translate({rnd() * 0.6f - 0.3f, rnd() * 0.6f - 0.3f, 0});
    } else {
      for (int k = 0; k < 3; ++k) {
        // The first 40 entries are the kinematic discs; the fixed ones behind them are not picked.
        auto& d = discs[static_cast<size_t>(rnd() * 40) % 40];
        d.o->transform().Translate({rnd() * 0.8f - 0.4f, rnd() * 0.8f - 0.4f, 0});
      }
    }
    Steps(w, 1);
    ASSERT_EQ(pairs, expected()) << "step " << step;
    most = std::max(most, pairs.size());
  }
  // Guards against a run where both sets agree merely because hardly anything touched.
  EXPECT_GT(most, 10u);  // the scene did have company
}
