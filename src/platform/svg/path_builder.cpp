/*
 * Records absolute path commands as two streams, verbs and arguments, which a reader must walk in
 * step. Drawing calls start from the current point; close moves it back to the subpath's start and
 * makes the next drawing call emit a MoveTo there first. Quadratics are passed on as cubics, and
 * arcs are solved to centre form with a plain line as the fallback.
 */
#include "platform/svg/path_builder.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kPiD = 3.14159265358979323846;

double angleBetween(double ux, double uy, double vx, double vy) {
  return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}
}  // namespace

void PathBuilder::push(PathVerb verb, std::initializer_list<double> args) {
  out_.verbs.push_back(verb);
  out_.args.insert(out_.args.end(), args);
}

// A drawing command straight after a close starts a new subpath at the old start.
void PathBuilder::beginIfClosed() {
  if (needsMove_) moveTo(current_);
}

void PathBuilder::moveTo(DPoint p) {
  push(PathVerb::MoveTo, {p.x, p.y});
  current_ = start_ = p;
  needsMove_ = false;
}

void PathBuilder::lineTo(DPoint p) {
  beginIfClosed();
  push(PathVerb::LineTo, {p.x, p.y});
  current_ = p;
}

void PathBuilder::cubicTo(DPoint c1, DPoint c2, DPoint p) {
  beginIfClosed();
  push(PathVerb::CubicTo, {c1.x, c1.y, c2.x, c2.y, p.x, p.y});
  current_ = p;
}

void PathBuilder::quadTo(DPoint q, DPoint p) {
  DPoint c = current_;
  // Each control point sits two thirds of the way from an end to q: x values 0, 3, 6 give controls
  // at 2 and 4.
  cubicTo({c.x + 2.0 / 3 * (q.x - c.x), c.y + 2.0 / 3 * (q.y - c.y)},
          {p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y)}, p);
}

void PathBuilder::arcTo(double rx, double ry, double xAxisDegrees, bool largeArc, bool sweep, DPoint p) {
  DPoint c = current_;
  if (c.x == p.x && c.y == p.y) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    lineTo(p);
    return;
  }
  double phi = std::fmod(xAxisDegrees, 360.0) * kPiD / 180, cp = std::cos(phi), sp = std::sin(phi);
  double hx = (c.x - p.x) / 2, hy = (c.y - p.y) / 2;
  double x1 = cp * hx + sp * hy, y1 = -sp * hx + cp * hy;
  double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // Radii too short to span the chord grow until they just reach: ends 10 apart with radii 4 give
  // lambda 25/16, k 1.25 and radii 5.
  if (lambda > 1) {
    double k = std::sqrt(lambda);
    rx *= k;
    ry *= k;
  }
  double rx2 = rx * rx, ry2 = ry * ry;
  double den = rx2 * y1 * y1 + ry2 * x1 * x1;
  double num = rx2 * ry2 - den;
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  if (largeArc == sweep) coef = -coef;
  double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
  double cx = cp * cx1 - sp * cy1 + (c.x + p.x) / 2, cy = sp * cx1 + cp * cy1 + (c.y + p.y) / 2;
  double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry, vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
  double theta0 = angleBetween(1, 0, ux, uy);
  double dtheta = angleBetween(ux, uy, vx, vy);
  // The angle found is the short way round, so a full turn is added when its sign disagrees with
  // sweep: -90 degrees becomes 270.
  if (!sweep && dtheta > 0) dtheta -= 2 * kPiD;
  if (sweep && dtheta < 0) dtheta += 2 * kPiD;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta0) || !std::isfinite(dtheta)) {
    lineTo(p);
    return;
  }
  beginIfClosed();
  push(PathVerb::ArcTo, {cx, cy, rx, ry, phi, theta0, dtheta, p.x, p.y});
  current_ = p;
}

void PathBuilder::close() {
  if (needsMove_) return;
  out_.verbs.push_back(PathVerb::Close);
  current_ = start_;
  needsMove_ = true;
}

}  // namespace engine
