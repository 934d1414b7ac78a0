/*
 * Draws a line through points with round joints, on a kept StrokeSurface when context and material
 * allow it, otherwise as a triangle mesh. Point edits report the first changed index to
 * pointsChangedFrom(); lengths, mesh and surface each remember how many leading points are still
 * good, so a growing stroke costs just its new points. Width and colour run along the total
 * length, so a tapered stroke is redone whole when its points change. Const methods fill these
 * stores, so one stroke must not be drawn or measured from two threads at once.
 */
#include "platform/render/stroke_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/node.h"
#include "platform/render/hash.h"
#include "platform/render/stroke_surface.h"

namespace engine {

void StrokeRenderer::setSortingOrder(int order) {
  sortingOrder_ = order;
  // Tells an order that was set from the default, so that attaching a stroke without one leaves
  // the node's draw order alone. An order set before attaching waits for onAttached().
  sortingOrderSet_ = true;
  if (node()) node()->setDrawOrder(order);
}

void StrokeRenderer::onAttached() {
  if (sortingOrderSet_ && node()) node()->setDrawOrder(sortingOrder_);
}

StrokeRenderer::Id::Id() {
  // A counter rather than an address, since an address can be reused and would then find another
  // stroke's surface.
  static std::atomic<uint64_t> next{1};
  value = next++;
}

// Points before i are unchanged. The three counts only go down here, and each is raised by the
// code that refills its store: after an edit to point 4 of 10, points 0 to 3 stay good.
void StrokeRenderer::pointsChangedFrom(size_t i) {
  ++revision_;
  lengthsValid_ = std::min(lengthsValid_, i);
  meshValid_ = std::min(meshValid_, i);
  rasterValid_ = std::min(rasterValid_, i);
}

void StrokeRenderer::setPositionCount(size_t n) {
  const size_t old = points_.size();
  const Vector3 fillWith = points_.empty() ? Vector3{} : points_.back();
  points_.resize(n, fillWith);
  // Growing from 5 to 8 reports 5, shrinking from 5 to 3 reports 3. New points repeat the last
  // one, so they add no length.
  pointsChangedFrom(std::min(old, n));
}

void StrokeRenderer::setPosition(size_t i, Vector3 p) {
  // Writing an equal value leaves the revision alone, so nothing is redrawn for it.
  if (i >= points_.size() || points_[i] == p) return;
  points_[i] = p;
  pointsChangedFrom(i);
}

void StrokeRenderer::addPosition(Vector3 p) {
  points_.push_back(p);
  pointsChangedFrom(points_.size() - 1);
}

void StrokeRenderer::setPositions(std::span<const Vector3> ps) {
  // The common start is kept, so sending a whole growing stroke again is cheap: 100 old points
  // plus 2 new ones report 100.
  size_t same = 0;
  while (same < ps.size() && same < points_.size() && points_[same] == ps[same]) ++same;
  points_.assign(ps.begin(), ps.end());
  pointsChangedFrom(same);
}

void StrokeRenderer::refreshLengths() const {
  cum_.resize(points_.size());
  // Running distance from the first point, z included: steps of 3 and 4 give 0, 3, 7. Each entry
  // builds on the one before, so the loop must go upwards from the first stale one.
  for (size_t i = lengthsValid_; i < points_.size(); ++i)
    cum_[i] = i == 0 ? 0 : cum_[i - 1] + Vector3::distance(points_[i - 1], points_[i]);
  lengthsValid_ = points_.size();
}

float StrokeRenderer::length() const {
  refreshLengths();
  return cum_.empty() ? 0 : cum_.back();
}

namespace {
// Rim directions of a round joint with n segments.
const std::vector<Vector2>& unitCircle(int n) {
  // One table per thread needs no lock. n must stay within 64; refreshMesh() passes 8 to 48.
  static thread_local std::vector<std::vector<Vector2>> tables(65);
  auto& t = tables[size_t(n)];
  if (t.empty())
    for (int k = 0; k < n; ++k) {
      const float a = 2 * kPi * float(k) / float(n);
      t.push_back({std::cos(a), std::sin(a)});
    }
  return t;
}
}  // namespace

// Piece i is the band from point i - 1 plus the disc at point i. It reads cum_, so
// refreshLengths() must have run, and pieces must be added in order for the recorded starts to
// hold.
void StrokeRenderer::layOutPoint(size_t i, const std::vector<Vector2>& world, float total, int segments) const {
  auto widthAt = [&](size_t k) { return lerp(startWidth, endWidth, total > 0 ? cum_[k] / total : 0.0f); };
  auto colorAt = [&](size_t k) { return lerp(startColor, endColor, total > 0 ? cum_[k] / total : 0.0f); };
  pieceStart_.resize(i + 1);
  pieceStart_[i] = {verts_.size(), idx_.size()};
  const Vector2 b = world[i];
  const float hb = widthAt(i) * 0.5f;
  const Color cb = colorAt(i);
  if (i > 0) {
    const Vector2 a = world[i - 1];
    const Vector2 d = b - a;
    const float len = d.length();
    // Coinciding points have no direction to divide by; the disc alone covers them.
    if (len > 1e-6f) {
      const Vector2 n{-d.y / len, d.x / len};
      const float ha = widthAt(i - 1) * 0.5f;
      const Color ca = colorAt(i - 1);
      const int base = int(verts_.size());
      verts_.push_back({a + n * ha, ca, {0.5f, 1}});
      verts_.push_back({a - n * ha, ca, {0.5f, 0}});
      verts_.push_back({b - n * hb, cb, {0.5f, 0}});
      verts_.push_back({b + n * hb, cb, {0.5f, 1}});
      idx_.insert(idx_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  // The joint (or cap): a disc as wide as the band.
  const auto& circle = unitCircle(segments);
  const int centre = int(verts_.size());
  verts_.push_back({b, cb, {0.5f, 0.5f}});
  for (const Vector2& u : circle) verts_.push_back({b + u * hb, cb, {0.5f, 0}});
  // The modulo closes the fan: with 8 segments the last triangle joins rim points 8 and 1.
  for (int k = 0; k < segments; ++k)
    idx_.insert(idx_.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % segments});
}

void StrokeRenderer::tessellate(float ppu, std::vector<DrawVertex>& outV, std::vector<int>& outI) const {
  refreshMesh(ppu);
  outV = verts_;
  outI = idx_;
}

void StrokeRenderer::refreshMesh(float ppu) const {
  lastLaidOut_ = 0;
  refreshLengths();
  const float radiusPx = std::max(startWidth, endWidth) * 0.5f * std::max(ppu, 0.0f);
  // More sides for bigger joints, within 8 to 48: a radius of 20 pixels gives 12.
  const int segments = std::clamp(int(radiusPx * 0.6f), 8, 48);
  const bool tapered = startWidth != endWidth || !(startColor == endColor);
  const Matrix4 m = node() && !useWorldSpace ? node()->worldMatrix() : Matrix4{};
  Hasher key;
  key.add(startWidth).add(endWidth).add(startColor).add(endColor).add(uint64_t(segments));
  // Vertices are stored in world space, so a node that moves makes the mesh of local points stale.
  if (!useWorldSpace) key.add(m);
  if (tapered) key.add(revision_);
  if (key.value() != meshKey_) {
    meshKey_ = key.value();
    meshValid_ = 0;
  }
  const size_t n = points_.size();
  meshValid_ = std::min(meshValid_, n);
  // Cuts both arrays back to where the first stale piece began. If point 4 of 10 changed, pieces 0
  // to 3 stay and 4 to 9 are laid out again, which covers piece 5, whose band starts at point 4.
  if (meshValid_ < pieceStart_.size()) {
    const auto [v, ix] = pieceStart_[meshValid_];
    verts_.resize(v);
    idx_.resize(ix);
    pieceStart_.resize(meshValid_);
  }
  if (meshValid_ < n) {
    std::vector<Vector2> world(n);
    // One point further back, because the first new band starts there; earlier entries stay unset
    // and are not read.
    const size_t from = meshValid_ == 0 ? 0 : meshValid_ - 1;
    for (size_t i = from; i < n; ++i) world[i] = m.transformPoint(points_[i]).xy();
    const float total = cum_.empty() ? 0 : cum_.back();
    for (size_t i = meshValid_; i < n; ++i) layOutPoint(i, world, total, segments);
    lastLaidOut_ = n - meshValid_;
    meshValid_ = n;
  }
}

bool StrokeRenderer::drawOnSurface(DrawContext& ctx) const {
  StrokeSurfaces* surfaces = ctx.strokeSurfaces();
  if (!surfaces || !rastersOnSurface(material.kind)) return false;
  lastLaidOut_ = 0;
  refreshLengths();
  // Points → target pixels. The translation is left out of the key: a pan moves the surface.
  Affine2 toTarget = ctx.worldToTarget();
  if (!useWorldSpace && node()) {
    const Matrix4 m = node()->worldMatrix();
    const Affine2 v = toTarget;
    // Node matrix first, then view. Only the view's a and d are used, so it must be scale and
    // translation without rotation.
    toTarget = {v.a * m.m[0][0], v.d * m.m[0][1], v.a * m.m[1][0], v.d * m.m[1][1],
                v.a * m.m[3][0] + v.tx, v.d * m.m[3][1] + v.ty};
  }
  const float ppu = ctx.pixelsPerUnit();
  const bool tapered = startWidth != endWidth || !(startColor == endColor);
  Hasher key;
  key.add(toTarget.a).add(toTarget.b).add(toTarget.c).add(toTarget.d).add(ppu).add(startWidth).add(endWidth)
      .add(startColor).add(endColor).add(material.fingerprint());
  if (tapered) key.add(revision_);
  const RectInt window = ctx.visibleTarget();
  StrokeSurface* surface = surfaces->find(id_.value);
  // How far the picture has moved since it was rasterised. Rounding to whole pixels lets it be
  // copied as it is: a pan of 10.4 draws it 10 pixels over.
  const Vector2 shift = surface ? Vector2{toTarget.tx, toTarget.ty} - surface->origin() : Vector2{};
  const int dx = int(std::lround(shift.x)), dy = int(std::lround(shift.y));
  // The visible window in the surface's own coordinates: a picture moved 10 right sees a window at
  // 0 as -10.
  const RectInt windowThere{window.x - dx, window.y - dy, window.width, window.height};
  // Points can be added to a surface but not taken back, so a change among those already done
  // starts a new one.
  bool fresh = !surface || surface->key() != key.value() || rasterValid_ < surface->pointsDone();
  const size_t before = fresh ? 0 : surface->pointsDone();
  if (!fresh && !surface->extend(points_, cum_, windowThere)) fresh = true;
  int x = dx, y = dy;
  if (fresh) {
    StrokeLook look{&material, startColor, endColor, startWidth * 0.5f * ppu, endWidth * 0.5f * ppu,
                    cum_.empty() ? 0 : cum_.back(), ctx.worldToTarget().inverse()};
    surface = &surfaces->replace(id_.value, std::make_unique<StrokeSurface>(key.value(), toTarget, look));
    surface->extend(points_, cum_, window);
    // The new surface was built at the current transform, so it needs no offset.
    x = y = 0;
  }
  lastLaidOut_ = points_.size() - before;
  // Growing: more points than when it was last drawn (a stroke drawn whole at once is not).
  const bool grew = rasterValid_ > 0 && rasterValid_ < points_.size();
  rasterValid_ = points_.size();
  // Rasterised whole and not growing (a rebuild, a batch of new strokes): only its pixels are
  // needed again, and hundreds may be drawn in one frame. A stroke that grows after all starts afresh.
  if (fresh && !grew) surface->finish();
  surfaces->touch(id_.value, grew);
  // Looked up again and checked, so the pointer from before touch() is not relied on.
  surface = surfaces->find(id_.value);
  if (surface) surface->blit(ctx, x, y, surfaceBlend(material.kind));
  return true;
}

void StrokeRenderer::draw(DrawContext& ctx) const {
  if (points_.empty()) return;
  if (drawOnSurface(ctx)) return;
  refreshMesh(ctx.pixelsPerUnit());
  ctx.triangles(verts_, idx_, material.getTexture("_MainTex").get(), &material);
}

uint64_t StrokeRenderer::drawFingerprint() const {
  Hasher h;
  // The revision stands in for the points themselves, which keeps this cheap for long strokes.
  h.add(revision_).add(uint64_t(points_.size())).add(uint64_t(useWorldSpace)).add(startWidth).add(endWidth)
      .add(startColor).add(endColor).add(material.fingerprint());
  return h.value();
}

uint64_t StrokeRenderer::frameFingerprint(const Matrix4& worldToFrame, FrameMeasures& measures) const {
  // The scale is taken from the x axis alone. Widths go to the measures in frame units, not into
  // the hash: at scale 2 a width of 0.1 is added as 0.2.
  const float k = worldToFrame.transformVector({1, 0, 0}).xy().length();
  measures.add(startWidth * k);
  measures.add(endWidth * k);
  Hasher h;
  h.add(revision_).add(uint64_t(points_.size())).add(uint64_t(useWorldSpace)).add(startColor).add(endColor)
      .add(material.frameFingerprint(worldToFrame, measures));
  if (useWorldSpace) h.add(worldToFrame);  // its points stay put while the frame moves
  return h.value();
}

void StrokeRenderer::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["positionCount"] = points_.size();
  out["startWidth"] = startWidth;
  out["endWidth"] = endWidth;
  out["startColor"] = {startColor.r, startColor.g, startColor.b, startColor.a};
  out["endColor"] = {endColor.r, endColor.g, endColor.b, endColor.a};
  out["sortingOrder"] = sortingOrder_;
  out["useWorldSpace"] = useWorldSpace;
  out["material"] = materialKindName(material.kind);
}

}  // namespace engine
