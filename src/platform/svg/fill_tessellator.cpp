/*
 * Turns closed rings into a flat list of triangle vertices with the GLU tessellator, under the
 * even-odd or nonzero winding rule. Before GLU sees anything, the point count is checked and a
 * sweep over the edges bounds the pair tests and self-crossings. GLU then reports back through C
 * callbacks that share one TessContext; they cannot return an error, so they leave flags that
 * tessellate reads once the polygon has ended.
 */
#include "platform/svg/fill_tessellator.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>

namespace engine {

namespace {

struct Edge {
  DPoint a, b;
  double minY, maxY, minX, maxX;
};

// Twice the signed area of triangle abc: (0,0), (1,0), (0,1) gives 1, and swapping the last two
// gives -1. Zero means the points lie on one line.
double orient(DPoint a, DPoint b, DPoint c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Each edge must have its ends strictly on both sides of the other. Touching ends and collinear
// overlaps give a zero and do not count, so neighbours in a ring are no crossing.
bool properlyCross(const Edge& e, const Edge& f) {
  double o1 = orient(e.a, e.b, f.a), o2 = orient(e.a, e.b, f.b);
  double o3 = orient(f.a, f.b, e.a), o4 = orient(f.a, f.b, e.b);
  return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

// Sweeps edges by y and counts crossings, both within a budget.
bool checkCrossings(const std::vector<std::vector<DPoint>>& rings, SvgBudget& budget, std::string& error) {
  std::vector<Edge> edges;
  for (const auto& ring : rings) {
    for (size_t i = 0; i < ring.size(); ++i) {
      // The modulo joins the last point back to the first, so rings need not repeat their start.
      DPoint a = ring[i], b = ring[(i + 1) % ring.size()];
      edges.push_back({a, b, std::min(a.y, b.y), std::max(a.y, b.y), std::min(a.x, b.x), std::max(a.x, b.x)});
    }
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.minY < r.minY; });
  std::vector<const Edge*> active;
  size_t crossings = 0;
  for (const Edge& e : edges) {
    // Later edges start no lower than this one, so an edge that ends below it can meet none of
    // them and leaves for good.
    std::erase_if(active, [&](const Edge* a) { return a->maxY < e.minY; });
    // Charged before the tests run, and to the caller's budget, so fills sharing one add up;
    // crossings starts afresh for each call.
    budget.edgePairTests += active.size();
    if (budget.edgePairTests > SvgLimits::kMaxEdgePairTests) {
      error = "fill too complex to triangulate";
      return false;
    }
    for (const Edge* a : active) {
      if (a->maxX < e.minX || e.maxX < a->minX) continue;
      if (properlyCross(*a, e) && ++crossings > SvgLimits::kMaxCrossings) {
        error = "fill crosses itself too often";
        return false;
      }
    }
    active.push_back(&e);
  }
  return true;
}

struct TessContext {
  std::vector<Vector2>* out;
  // GLU keeps the pointers given out by onCombine until the polygon ends. Growing a deque at its
  // end moves no element; a vector could.
  std::deque<std::array<GLdouble, 3>> extra;  // points made at crossings; stable addresses
  SvgBudget* budget;
  bool overflow = false;
  GLenum glError = 0;
};

void GLAPIENTRY onBegin(GLenum, void*) {}
void GLAPIENTRY onEdgeFlag(GLboolean, void*) {}  // registered so only separate triangles come out
void GLAPIENTRY onVertex(void* vertex, void* data) {
  auto* ctx = static_cast<TessContext*>(data);
  // GLU goes on calling after the limit is hit, so the remaining vertices are just dropped.
  if (ctx->overflow) return;
  if (++ctx->budget->triangleVertices > SvgLimits::kMaxTriangleVertices) {
    ctx->overflow = true;
    return;
  }
  const auto* p = static_cast<const GLdouble*>(vertex);
  ctx->out->push_back({static_cast<float>(p[0]), static_cast<float>(p[1])});
}
void GLAPIENTRY onCombine(GLdouble coords[3], void*[4], GLfloat[4], void** outData, void* data) {
  auto* ctx = static_cast<TessContext*>(data);
  ctx->extra.push_back({coords[0], coords[1], 0});
  *outData = ctx->extra.back().data();
}
void GLAPIENTRY onError(GLenum code, void* data) { static_cast<TessContext*>(data)->glError = code; }

struct TessDeleter {
  void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

template <class F>
void setCallback(GLUtesselator* t, GLenum which, F* f) {
  gluTessCallback(t, which, reinterpret_cast<_GLUfuncptr>(f));
}

}  // namespace

bool FillTessellator::tessellate(const std::vector<std::vector<DPoint>>& rings, FillRule rule, SvgBudget& budget,
                                 std::vector<Vector2>& out, std::string& error) {
  size_t points = 0;
  for (const auto& ring : rings) points += ring.size();
  if (points > SvgLimits::kMaxFillPoints) {
    error = "fill has too many points";
    return false;
  }
  if (!checkCrossings(rings, budget, error)) return false;
  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (!tess) {
    error = "out of memory for the triangulator";
    return false;
  }
  GLUtesselator* t = tess.get();
  gluTessProperty(t, GLU_TESS_WINDING_RULE, rule == FillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
  // The input is flat, so the normal is given rather than left for GLU to work out from the
  // points.
  gluTessNormal(t, 0, 0, 1);
  setCallback(t, GLU_TESS_BEGIN_DATA, &onBegin);
  setCallback(t, GLU_TESS_EDGE_FLAG_DATA, &onEdgeFlag);
  setCallback(t, GLU_TESS_VERTEX_DATA, &onVertex);
  setCallback(t, GLU_TESS_COMBINE_DATA, &onCombine);
  setCallback(t, GLU_TESS_ERROR_DATA, &onError);
  // Filled completely before any address is taken, since growth could move the elements, and kept
  // until gluTessEndPolygon because GLU reads and returns these pointers.
  std::vector<std::array<GLdouble, 3>> coords;
  for (const auto& ring : rings) {
    for (DPoint p : ring) coords.push_back({p.x, p.y, 0});
  }
  TessContext ctx{&out, {}, &budget};
  size_t start = out.size();
  gluTessBeginPolygon(t, &ctx);
  size_t k = 0;
  for (const auto& ring : rings) {
    gluTessBeginContour(t);
    // k runs on across rings: after a ring of 4 points, the next one starts at coords[4].
    for (size_t i = 0; i < ring.size(); ++i, ++k) gluTessVertex(t, coords[k].data(), coords[k].data());
    gluTessEndContour(t);
  }
  gluTessEndPolygon(t);
  if (ctx.overflow) {
    error = "too many triangles";
    return false;
  }
  if (ctx.glError != 0) {
    error = std::string("triangulation failed: ") + reinterpret_cast<const char*>(gluErrorString(ctx.glError));
    return false;
  }
  // Keeps whole triangles only: 14 new vertices become 12. What the caller already had before
  // start is untouched.
  out.resize(start + (out.size() - start) / 3 * 3);
  return true;
}

}  // namespace engine
