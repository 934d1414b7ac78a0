/*
 * Covers a stroke with triangles: each segment becomes a quad, corners get joins and open ends get
 * caps. Shapes are built in user space from half the stroke width, and tri is the one place where
 * corners are transformed, counted against the shared budget and written out. A false from tri
 * means the triangle cap was crossed; it passes up through the Outline calls to stroke, which sets
 * the error text.
 */
#include "platform/svg/stroker.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPiD = 3.14159265358979323846;

DPoint add(DPoint a, DPoint b) { return {a.x + b.x, a.y + b.y}; }
DPoint sub(DPoint a, DPoint b) { return {a.x - b.x, a.y - b.y}; }
DPoint mul(DPoint a, double s) { return {a.x * s, a.y * s}; }
double dot(DPoint a, DPoint b) { return a.x * b.x + a.y * b.y; }
double cross(DPoint a, DPoint b) { return a.x * b.y - a.y * b.x; }
DPoint leftNormal(DPoint d) { return {-d.y, d.x}; }
// Needs a non-zero vector, since it divides by the length; removeRepeats ensures this for
// neighbouring points.
DPoint unit(DPoint d) {
  double l = std::hypot(d.x, d.y);
  return {d.x / l, d.y / l};
}

class Outline {
 public:
  Outline(const StrokeStyle& style, const Affine2& t, double step, SvgBudget& budget, std::vector<Vector2>& out)
      : style_(style), t_(t), step_(step), budget_(budget), out_(out), hw_(style.width / 2),
        deviceRadius_(hw_ * t.maxScale()) {}

  // Expects at least one point and takes a copy, because repeats are removed in place. Three
  // distinct points give two segments, one join and two caps when open, or three segments and
  // three joins when closed.
  bool line(std::vector<DPoint> pts, bool closed, bool drawn) {
    removeRepeats(pts, closed);
    if (pts.size() == 1) return drawn ? dotAt(pts[0]) : true;
    size_t n = pts.size(), segments = closed ? n : n - 1;
    if (closed && n == 2) closed = false, segments = 1;  // out and back: two caps read better than a join
    for (size_t i = 0; i < segments; ++i) {
      if (!segment(pts[i], pts[(i + 1) % n])) return false;
    }
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
      DPoint prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
      if (!join(pts[i], unit(sub(pts[i], prev)), unit(sub(next, pts[i])))) return false;
    }
    if (closed) return true;
    return cap(pts[0], unit(sub(pts[0], pts[1]))) && cap(pts[n - 1], unit(sub(pts[n - 1], pts[n - 2])));
  }

  bool overflow() const { return overflow_; }

 private:
  // Compacts in place, with w counting the points kept. A closed ring that repeats its start at
  // the end loses that last point, otherwise the closing segment would have no direction.
  static void removeRepeats(std::vector<DPoint>& pts, bool closed) {
    size_t w = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      if (w > 0 && pts[i].x == pts[w - 1].x && pts[i].y == pts[w - 1].y) continue;
      pts[w++] = pts[i];
    }
    pts.resize(w);
    if (closed && pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) pts.pop_back();
  }

  bool tri(DPoint a, DPoint b, DPoint c) {
    budget_.triangleVertices += 3;
    if (budget_.triangleVertices > SvgLimits::kMaxTriangleVertices) {
      overflow_ = true;
      return false;
    }
    for (DPoint p : {a, b, c}) {
      DPoint d = t_.apply(p);
      out_.push_back({static_cast<float>(d.x), static_cast<float>(d.y)});
    }
    return true;
  }

  // Two triangles share the diagonal from a+n to b-n. From (0,0) to (10,0) with half width 2, the
  // corners lie at y 2 and -2.
  bool segment(DPoint a, DPoint b) {
    DPoint n = mul(leftNormal(unit(sub(b, a))), hw_);
    return tri(add(a, n), add(b, n), sub(b, n)) && tri(add(a, n), sub(b, n), sub(a, n));
  }

  // A fan around c from direction `from` (unit) turning by `sweep` radians.
  bool fan(DPoint c, DPoint from, double sweep) {
    // Arc length in pixels over step, so a half turn at device radius 10 and step 1 takes 32
    // segments. The clamp bounds the work for huge radii and keeps at least one.
    double count = std::ceil(std::fabs(sweep) * deviceRadius_ / step_);
    int n = static_cast<int>(std::clamp(count, 1.0, double(SvgLimits::kMaxArcSegments)));
    double a0 = std::atan2(from.y, from.x);
    DPoint prev = add(c, mul(from, hw_));
    for (int i = 1; i <= n; ++i) {
      double a = a0 + sweep * i / n;
      DPoint p = add(c, {std::cos(a) * hw_, std::sin(a) * hw_});
      if (!tri(c, prev, p)) return false;
      prev = p;
    }
    return true;
  }

  bool join(DPoint p, DPoint d0, DPoint d1) {
    // For unit directions these are the sine and cosine of the turning angle; the sign of turn
    // tells which side is outer.
    double turn = cross(d0, d1), along = dot(d0, d1);
    if (std::fabs(turn) < 1e-12 && along > 0) return true;  // straight on
    DPoint n0 = leftNormal(d0), n1 = leftNormal(d1);
    // The outer side is the one the path turns away from.
    DPoint o0 = turn > 0 ? mul(n0, -1) : n0, o1 = turn > 0 ? mul(n1, -1) : n1;
    if (style_.join == LineJoin::Round) {
      double sweep = std::atan2(cross(o0, o1), dot(o0, o1));
      // On a full reversal the cross product is near zero and its sign is noise, so the half turn
      // is chosen to pass through d0, putting the round end ahead of the corner.
      if (std::fabs(cross(o0, o1)) < 1e-12 && dot(o0, o1) < 0) sweep = dot(leftNormal(o0), d0) > 0 ? kPiD : -kPiD;
      return fan(p, o0, sweep);
    }
    DPoint a = add(p, mul(o0, hw_)), b = add(p, mul(o1, hw_));
    if (style_.join == LineJoin::Miter) {
      // A right-angle turn has along 0 and cosHalf 0.707, so the tip lies 1.41 half widths from p.
      // A reversal gives 0, which the next test excludes before dividing; it then falls through to
      // the bevel, as does a corner beyond the miter limit.
      double cosHalf = std::sqrt(std::max(0.0, (1 + along) / 2));  // cos of half the turning angle
      if (cosHalf > 0 && 1 / cosHalf <= style_.miterLimit) {
        DPoint tip = add(p, mul(unit(add(o0, o1)), hw_ / cosHalf));
        return tri(p, a, tip) && tri(p, tip, b);
      }
    }
    return tri(p, a, b);
  }

  // Cap at end point p whose outward direction is d.
  bool cap(DPoint p, DPoint d) {
    DPoint n = leftNormal(d);
    // The sign picks the half turn that passes through d, so the cap bulges away from the line.
    if (style_.cap == LineCap::Round) return fan(p, n, dot(leftNormal(n), d) > 0 ? kPiD : -kPiD);
    if (style_.cap == LineCap::Square) {
      DPoint e = mul(d, hw_), a = add(p, mul(n, hw_)), b = sub(p, mul(n, hw_));
      return tri(a, add(a, e), add(b, e)) && tri(a, add(b, e), b);
    }
    // A butt cap adds nothing, as the segment's quad already ends flat at p.
    return true;
  }

  // A single point has no direction, so the square is aligned with the user-space axes.
  bool dotAt(DPoint p) {
    if (style_.cap == LineCap::Round) return fan(p, {1, 0}, 2 * kPiD);
    if (style_.cap == LineCap::Square) {
      DPoint a{p.x - hw_, p.y - hw_}, b{p.x + hw_, p.y - hw_}, c{p.x + hw_, p.y + hw_}, d{p.x - hw_, p.y + hw_};
      return tri(a, b, c) && tri(a, c, d);
    }
    return true;
  }

  const StrokeStyle& style_;
  const Affine2& t_;
  double step_;
  SvgBudget& budget_;
  std::vector<Vector2>& out_;
  double hw_, deviceRadius_;
  bool overflow_ = false;
};

}  // namespace

bool Stroker::stroke(const std::vector<Polyline>& lines, const StrokeStyle& style, const Affine2& transform,
                     double step, SvgBudget& budget, std::vector<Vector2>& out, std::string& error) {
  double deviceWidth = style.width * transform.maxScale();
  if (!std::isfinite(deviceWidth) || deviceWidth > SvgLimits::kMaxStrokeWidth) {
    error = "stroke-width too large";
    return false;
  }
  if (!(step > 0)) {
    error = "flattening step must be positive";
    return false;
  }
  Outline outline(style, transform, step, budget, out);
  for (const Polyline& l : lines) {
    if (!outline.line(l.points, l.closed, l.drawn)) {
      error = "too many triangles";
      return false;
    }
  }
  return true;
}

}  // namespace engine
