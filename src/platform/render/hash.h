// Fingerprints for change detection: order-sensitive 64-bit mixing of plain values.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

// Chained add() calls fold values into one running state, so two fingerprints compare only if
// their values were added in the same order.
class Hasher {
 public:
  Hasher& add(uint64_t v) {
    h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
    return *this;
  }
  Hasher& add(float f) {
    uint32_t u;
    // Hashes the bit pattern, so 0.0f and -0.0f differ.
    std::memcpy(&u, &f, sizeof u);
    return add(uint64_t(u));
  }
  // Only the address counts; changes behind the pointer must be added separately.
  Hasher& add(const void* p) { return add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
  Hasher& add(std::string_view s) {
    for (char c : s) add(uint64_t(uint8_t(c)));
    // The length marks where a string ends: "ab", "c" and "a", "bc" hash differently.
    return add(uint64_t(s.size()));
  }
  Hasher& add(Color c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  Hasher& add(Color32 c) { return add(uint64_t(c.packed())); }
  Hasher& add(Vector2 v) { return add(v.x).add(v.y); }
  Hasher& add(Rect r) { return add(r.x).add(r.y).add(r.width).add(r.height); }
  Hasher& add(const Matrix4& m) {
    for (auto& col : m.m)
      for (float f : col) add(f);
    return *this;
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

}  // namespace engine
