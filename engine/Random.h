#pragma once
#include <cstdint>
#include <memory>
#include <random>

namespace engine {

/// The one random generator of the run. Integer ranges exclude their upper bound, float ranges
/// include both bounds; an empty or reversed integer range answers its lower bound.
class Random {
 public:
  /// A source of 32-bit values; tests may install their own.
  class Source {
   public:
    virtual ~Source() = default;
    virtual uint32_t Next() = 0;
  };

  /// Re-seeds the default generator (and removes an installed source).
  static void InitState(uint32_t seed);
  /// Installs a source in place of the default generator; nullptr restores the default.
  static void SetSource(std::unique_ptr<Source> source);

  /// An integer in [minInclusive, maxExclusive).
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// A float in [0, 1].
  static float value();
  static uint32_t NextU32();
};

}  // namespace engine
