/*
 * Checks the random ranges: the upper bound is left out for integers and allowed for floats, a
 * seed repeats its sequence, and the raw number source can be swapped.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"

using namespace engine;

TEST(Random, RangesFollowEngineBounds) {
  Random::InitState(42);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // With no room between the bounds the lower one is returned.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, SeedRepeatsAndSourceCanBeReplaced) {
  Random::InitState(7);
  std::vector<int> a;
  for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 100));
  Random::InitState(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 100), a[i]);

  struct Fixed : Random::Source {
    uint32_t Next() override { return 0xFFFFFFFFu; }
  };
  Random::SetSource(std::make_unique<Fixed>());
  // The raw number is scaled over the range: a remainder by 10 would give 5, not 9.
  EXPECT_EQ(Random::Range(0, 10), 9);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 4.0f), 4.0f);
  Random::SetSource(nullptr);
}
