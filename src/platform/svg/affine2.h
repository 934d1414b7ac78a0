// A 2D affine transform in SVG's matrix(a b c d e f) layout: x' = a·x + c·y + e, y' = b·x + d·y + f.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct DPoint {
  double x = 0, y = 0;
};

struct Affine2 {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  // this ∘ o: o is applied first, as in SVG's transform lists read left to right.
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  DPoint apply(DPoint p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  double determinant() const { return a * d - b * c; }
  // Largest stretch of any direction: how many device units one user unit can become.
  double maxScale() const {
    double p = a * a + b * b, q = c * c + d * d, r = a * c + b * d;
    double mean = (p + q) / 2, dev = std::sqrt(std::max(0.0, (p - q) * (p - q) / 4 + r * r));
    return std::sqrt(mean + dev);
  }
  bool finite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(e) && std::isfinite(f);
  }
};

}  // namespace engine
