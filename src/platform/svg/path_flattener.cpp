/*
 * Walks a path's verbs and arguments and writes one polyline per MoveTo. Segment counts come from
 * lengths after the transform, but the stored points stay in user space, so later stages apply the
 * transform themselves. Points go through add, which charges the shared budget and checks the
 * range; the first failure ends the walk and leaves earlier output in place.
 */
#include "platform/svg/path_flattener.h"

#include <cmath>

namespace engine {

namespace {

double distance(DPoint a, DPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Drawing calls and close act on the last polyline in out, so a moveTo must come first;
// PathBuilder emits verbs in that order.
class Flattening {
 public:
  Flattening(const Affine2& t, double step, SvgBudget& budget, std::vector<Polyline>& out, std::string& error)
      : t_(t), step_(step), budget_(budget), out_(out), error_(error) {}

  bool moveTo(DPoint p) {
    out_.emplace_back();
    return add(p);
  }
  bool lineTo(DPoint p) {
    out_.back().drawn = true;
    return add(p);
  }
  void close() {
    out_.back().closed = true;
    out_.back().drawn = true;
  }

  bool cubicTo(DPoint p0, DPoint c1, DPoint c2, DPoint p3) {
    DPoint d0 = t_.apply(p0), d1 = t_.apply(c1), d2 = t_.apply(c2), d3 = t_.apply(p3);
    // The control polygon is never shorter than the curve, so its length gives enough segments:
    // length 10 with step 3 gives 4.
    double length = distance(d0, d1) + distance(d1, d2) + distance(d2, d3);
    size_t n = 0;
    if (!segments(length, n)) return false;
    out_.back().drawn = true;
    for (size_t i = 1; i < n; ++i) {
      double s = static_cast<double>(i) / static_cast<double>(n), u = 1 - s;
      double a = u * u * u, b = 3 * u * u * s, c = 3 * u * s * s, d = s * s * s;
      if (!add({a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y})) return false;
    }
    // Adding the end point itself, not a computed one, keeps rounding from opening a gap before
    // the next command.
    return add(p3);
  }

  bool arcTo(const double* v) {
    double cx = v[0], cy = v[1], rx = v[2], ry = v[3], phi = v[4], t0 = v[5], dt = v[6];
    // Angle times the larger radius is at least the arc's length: a half turn at radius 10 and
    // scale 1 is 31.4, so step 1 gives 32 segments.
    double length = std::fabs(dt) * std::max(rx, ry) * t_.maxScale();
    size_t n = 0;
    if (!segments(length, n)) return false;
    out_.back().drawn = true;
    double cp = std::cos(phi), sp = std::sin(phi);
    for (size_t i = 1; i < n; ++i) {
      double a = t0 + dt * static_cast<double>(i) / static_cast<double>(n);
      double x = rx * std::cos(a), y = ry * std::sin(a);
      if (!add({cx + cp * x - sp * y, cy + sp * x + cp * y})) return false;
    }
    return add({v[7], v[8]});
  }

 private:
  bool segments(double length, size_t& n) {
    double count = std::ceil(length / step_);
    // Must precede the cast, which is undefined for NaN, infinity or values too large for size_t.
    if (!std::isfinite(count) || count > static_cast<double>(SvgLimits::kMaxPoints)) return fail();
    n = std::max<size_t>(1, static_cast<size_t>(count));
    if (budget_.flattenedPoints + n > SvgLimits::kMaxPoints) return fail();
    return true;
  }

  bool fail() {
    error_ = "too many points after flattening curves";
    return false;
  }

  bool add(DPoint p) {
    if (++budget_.flattenedPoints > SvgLimits::kMaxPoints) return fail();
    DPoint d = t_.apply(p);
    // Written as a negated <= so that NaN fails too.
    if (!(std::fabs(d.x) <= SvgLimits::kMaxDeviceCoordinate && std::fabs(d.y) <= SvgLimits::kMaxDeviceCoordinate)) {
      error_ = "coordinates out of range";
      return false;
    }
    out_.back().points.push_back(p);
    return true;
  }

  const Affine2& t_;
  double step_;
  SvgBudget& budget_;
  std::vector<Polyline>& out_;
  std::string& error_;
};

}  // namespace

bool PathFlattener::flatten(const PathData& path, const Affine2& transform, double step, SvgBudget& budget,
                            std::vector<Polyline>& out, std::string& error) {
  if (!(step > 0)) {
    error = "flattening step must be positive";
    return false;
  }
  Flattening f(transform, step, budget, out, error);
  // Advances by each verb's argument count (2, 2, 6, 9 and 0 for Close), which must match what
  // PathBuilder pushes.
  const double* a = path.args.data();
  DPoint current;
  for (PathVerb verb : path.verbs) {
    bool ok = true;
    switch (verb) {
      case PathVerb::MoveTo:
        current = {a[0], a[1]};
        ok = f.moveTo(current);
        a += 2;
        break;
      case PathVerb::LineTo:
        current = {a[0], a[1]};
        ok = f.lineTo(current);
        a += 2;
        break;
      case PathVerb::CubicTo:
        ok = f.cubicTo(current, {a[0], a[1]}, {a[2], a[3]}, {a[4], a[5]});
        current = {a[4], a[5]};
        a += 6;
        break;
      case PathVerb::ArcTo:
        ok = f.arcTo(a);
        current = {a[7], a[8]};
        a += 9;
        break;
      case PathVerb::Close:
        f.close();
        break;
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace engine
