// Easing curves of the tweens.
#pragma once

#include <cmath>

namespace engine {

// Exponential ease-out: fast start, settles on 1; exactly 1 from t = 1 on.
inline double easeOutExpo(double t) { return t >= 1 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t); }

}  // namespace engine
