/*
 * Draws part of a texture as a quad over the node's rectangle, and gives the graphic's state as a
 * hash and as JSON.
 */
#include "platform/render/raw_image.h"

#include <nlohmann/json.hpp>

#include "platform/render/hash.h"

namespace engine {

void RawImage::draw(DrawContext& ctx) const {
  if (!node()) return;
  const Rect r = node()->localRect();
  const Matrix4 m = node()->worldMatrix();
  // Each corner is transformed on its own, so a rotated node yields a rotated quad.
  const Vector2 c[4] = {m.transformPoint({r.x, r.y}).xy(), m.transformPoint({r.x + r.width, r.y}).xy(),
                        m.transformPoint({r.x + r.width, r.y + r.height}).xy(),
                        m.transformPoint({r.x, r.y + r.height}).xy()};
  drawQuad(ctx, c, uvRect, color, texture.get());
}

uint64_t RawImage::drawFingerprint() const {
  Hasher h;
  // The version joins the pointer because pixels can change within the same texture object.
  h.add(color).add(uvRect).add(texture.get()).add(texture ? texture->version() : 0);
  return h.value();
}

void RawImage::dump(nlohmann::json& out) const {
  Graphic::dump(out);
  out["texture"] = texture ? nlohmann::json{texture->width(), texture->height()} : nlohmann::json();
  out["uvRect"] = {uvRect.x, uvRect.y, uvRect.width, uvRect.height};
  out["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace engine
