// The one seeded source of randomness. Ranges state their ends: integers exclude the top, reals include it.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // Uniform integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
  int rangeInt(int minInclusive, int maxExclusive);
  // Uniform real in [minInclusive, maxInclusive].
  float rangeFloat(float minInclusive, float maxInclusive);
  // Uniform real in [0, 1].
  float value() { return rangeFloat(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
