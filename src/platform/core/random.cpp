/*
 * Draws uniform numbers from one seeded generator, so results depend on the seed and on the order
 * of calls.
 */
#include "platform/core/random.h"

namespace engine {

int Random::rangeInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: rangeInt(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int64_t> d(minInclusive, int64_t(maxExclusive) - 1);
  return static_cast<int>(d(gen_));
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  // 24 random bits give every float step of [0, 1], both ends included.
  const uint64_t bits = gen_() >> 40;
  const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
