/*
 * Builds textured quads as two triangles and supplies the default behaviour of a DrawContext. By
 * default sparseQuad ignores the used area and draws the whole quad, while blit draws nothing.
 */
#include "platform/render/drawable.h"

#include "platform/render/stroke_surface.h"

namespace engine {

void drawQuad(DrawContext& ctx, const Vector2 c[4], Rect uv, Color color, const Texture* texture,
              const Material* material) {
  const DrawVertex v[4] = {
      {c[0], color, {uv.x, uv.y}},
      {c[1], color, {uv.x + uv.width, uv.y}},
      {c[2], color, {uv.x + uv.width, uv.y + uv.height}},
      {c[3], color, {uv.x, uv.y + uv.height}},
  };
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must come in order
  // around the quad.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  ctx.triangles(v, kIndices, texture, material);
}

Affine2 DrawContext::worldToTarget() const { return {}; }
void DrawContext::blit(const Texture&, int, int, SurfaceBlend) {}
void DrawContext::sparseQuad(const Vector2 corners[4], Rect uv, Color color, const Texture* texture, RectInt used) {
  (void)used;
  drawQuad(*this, corners, uv, color, texture);
}

}  // namespace engine
