/*
 * Draws integers and floats from one replaceable 32-bit source, so the same seed and the same
 * order of calls repeat the same results.
 */
#include "engine/Random.h"

namespace engine {
namespace {
class MtSource : public Random::Source {
 public:
  explicit MtSource(uint32_t seed) : gen_(seed) {}
  uint32_t Next() override { return static_cast<uint32_t>(gen_()); }
 private:
  std::mt19937 gen_;
};
std::unique_ptr<Random::Source>& Current() {
  static std::unique_ptr<Random::Source> source = std::make_unique<MtSource>(5489u);
  return source;
}
}  // namespace

void Random::InitState(uint32_t seed) { Current() = std::make_unique<MtSource>(seed); }
void Random::SetSource(std::unique_ptr<Source> source) {
  Current() = source ? std::move(source) : std::make_unique<MtSource>(5489u);
}
uint32_t Random::NextU32() { return Current()->Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the distance between two ints can exceed an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales the draw into [0, span): for Range(0, 10), a draw of 2147483648 gives 5.
  uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(pick));
}
// Dividing by the largest draw lets the result reach exactly 1.
float Random::value() { return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0); }
float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
