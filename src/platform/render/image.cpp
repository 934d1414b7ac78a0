/*
 * Draws a sprite, or a plain coloured rectangle, as one quad over the node's rectangle. drawRect()
 * picks the local area, drawAt() takes its corners to world space and works out the UVs, and
 * draw() either calls that directly or hands it to drawKept. The fingerprint covers the image's
 * own state but not the node's size or transform.
 */
#include "platform/render/image.h"

#include <nlohmann/json.hpp>

#include "platform/render/hash.h"

namespace engine {

Rect Image::drawRect() const {
  if (!node()) return {};
  Rect r = node()->localRect();
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2, above the rectangle's 1, so the
  // height becomes 50 and y moves up 25 to centre it.
  const float aspect = sprite->rect.width / sprite->rect.height;
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

void Image::draw(DrawContext& ctx) const {
  if (!node()) return;
  const Matrix4 m = node()->worldMatrix();
  if (kept) {
    const Rect r = drawRect();
    // The rectangle is added because drawFingerprint() leaves it out, and a resized node would
    // otherwise keep its old picture.
    const uint64_t version = Hasher().add(drawFingerprint()).add(r).value();
    ctx.drawKept(*this, version, m, [&](DrawContext& into) { drawAt(into, m); });
  } else {
    drawAt(ctx, m);
  }
}

void Image::drawAt(DrawContext& ctx, const Matrix4& m) const {
  const Rect r = drawRect();
  const Vector2 c[4] = {m.transformPoint({r.x, r.y}).xy(), m.transformPoint({r.x + r.width, r.y}).xy(),
                        m.transformPoint({r.x + r.width, r.y + r.height}).xy(),
                        m.transformPoint({r.x, r.y + r.height}).xy()};
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  Rect uv{0, 0, 1, 1};
  if (tex && tex->width() > 0 && tex->height() > 0)
    uv = {sprite->rect.x / float(tex->width()), sprite->rect.y / float(tex->height()),
          sprite->rect.width / float(tex->width()), sprite->rect.height / float(tex->height())};
  drawQuad(ctx, c, uv, color, tex);
}

uint64_t Image::drawFingerprint() const {
  Hasher h;
  h.add(color).add(uint64_t(preserveAspect)).add(sprite.get());
  // The version stands beside the pointer because a texture's pixels can change while its address
  // stays the same.
  if (sprite) h.add(sprite->rect).add(sprite->texture.get()).add(sprite->texture ? sprite->texture->version() : 0);
  return h.value();
}

void Image::dump(nlohmann::json& out) const {
  Graphic::dump(out);
  out["sprite"] = sprite ? sprite->name : "";
  out["color"] = {color.r, color.g, color.b, color.a};
  out["preserveAspect"] = preserveAspect;
  out["raycastTarget"] = raycastTarget;
}

}  // namespace engine
