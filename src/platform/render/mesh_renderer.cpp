/*
 * Turns the mesh's triangles into world-space vertices for a draw context. draw() hands drawKept()
 * a fingerprint and a callback; drawTriangles() runs when that picture has to be drawn afresh. The
 * world matrix travels separately, so moving the node leaves the fingerprint alone.
 */
#include "platform/render/mesh_renderer.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/node.h"
#include "platform/render/hash.h"

namespace engine {

void MeshRenderer::draw(DrawContext& ctx) const {
  if (!node() || !mesh || mesh->vertices.empty()) return;
  const Matrix4 m = node()->worldMatrix();
  // Line art can be hundreds of thousands of triangles: drawn once for a zoom, then pasted.
  ctx.drawKept(*this, drawFingerprint(), m, [&](DrawContext& into) { drawTriangles(into, m); });
}

void MeshRenderer::drawTriangles(DrawContext& ctx, const Matrix4& m) const {
  const Mesh& me = *mesh;
  // A colour or UV list of the wrong length counts as missing, so indexing by vertex cannot run
  // past it.
  const bool hasColors = me.colors.size() == me.vertices.size();
  const bool hasUv = me.uv.size() == me.vertices.size();
  std::vector<DrawVertex> v(me.vertices.size());
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].position = m.transformPoint(me.vertices[i]).xy();
    Color c = hasColors ? me.colors[i].toColor() : Color::white();
    v[i].color = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    if (hasUv) v[i].uv = me.uv[i];
  }
  // Indices out of range would read past the vertices: drop the whole triangle.
  std::vector<int> idx;
  idx.reserve(me.triangles.size());
  // One or two leftover indices are ignored: 7 indices give two triangles.
  for (size_t t = 0; t + 2 < me.triangles.size(); t += 3) {
    const int a = me.triangles[t], b = me.triangles[t + 1], c = me.triangles[t + 2];
    const int n = int(v.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    idx.insert(idx.end(), {a, b, c});
  }
  const Texture* tex = hasUv ? material.getTexture("_MainTex").get() : nullptr;
  ctx.triangles(v, idx, tex, &material);
}

// Vertex values are not hashed, only the mesh's address, revision and counts: moving a vertex
// without markChanged() leaves the old picture in use.
uint64_t MeshRenderer::drawFingerprint() const {
  Hasher h;
  h.add(color).add(material.fingerprint()).add(mesh.get());
  if (mesh) h.add(mesh->revision).add(uint64_t(mesh->vertices.size())).add(uint64_t(mesh->triangles.size()));
  return h.value();
}

void MeshRenderer::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["material"] = materialKindName(material.kind);
  out["vertices"] = mesh ? mesh->vertices.size() : 0;
  // Counts triples as stored, including those drawTriangles() drops.
  out["triangles"] = mesh ? mesh->triangles.size() / 3 : 0;
}

}  // namespace engine
