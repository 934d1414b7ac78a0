/*
 * Draws a sprite as one textured quad in world space. The pivot-shifted rectangle from
 * localBounds() goes through the node's world matrix corner by corner, so rotation and skew come
 * out right. drawFingerprint() hashes the look but not the node's transform.
 */
#include "platform/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/node.h"
#include "platform/render/hash.h"

namespace engine {

Rect SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  const Vector2 s = sprite->worldSize();
  return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::draw(DrawContext& ctx) const {
  if (!node() || !sprite || !sprite->texture) return;
  const Texture& tex = *sprite->texture;
  if (tex.width() <= 0 || tex.height() <= 0) return;
  const Rect r = localBounds();
  const Matrix4 m = node()->worldMatrix();
  // Corners run bottom left, bottom right, top right, top left, matching the uv rectangle.
  const Vector2 c[4] = {m.transformPoint({r.x, r.y}).xy(), m.transformPoint({r.x + r.width, r.y}).xy(),
                        m.transformPoint({r.x + r.width, r.y + r.height}).xy(),
                        m.transformPoint({r.x, r.y + r.height}).xy()};
  Rect uv{sprite->rect.x / float(tex.width()), sprite->rect.y / float(tex.height()),
          sprite->rect.width / float(tex.width()), sprite->rect.height / float(tex.height())};
  // A flip starts at the far edge and runs backwards: x 0.25, width 0.5 becomes x 0.75, width
  // -0.5.
  if (flipX) { uv.x += uv.width; uv.width = -uv.width; }
  if (flipY) { uv.y += uv.height; uv.height = -uv.height; }
  drawQuad(ctx, c, uv, color, &tex);
}

uint64_t SpriteRenderer::drawFingerprint() const {
  Hasher h;
  h.add(color).add(uint64_t(flipX) | uint64_t(flipY) << 1).add(sprite.get());
  // The version catches pixels changed inside the same texture object, which the pointer alone
  // would miss.
  if (sprite)
    h.add(sprite->rect).add(sprite->pivot).add(sprite->pixelsPerUnit).add(sprite->texture.get())
        .add(sprite->texture ? sprite->texture->version() : 0);
  return h.value();
}

void SpriteRenderer::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["sprite"] = sprite ? sprite->name : "";
  out["color"] = {color.r, color.g, color.b, color.a};
  out["flipX"] = flipX;
  out["flipY"] = flipY;
}

}  // namespace engine
