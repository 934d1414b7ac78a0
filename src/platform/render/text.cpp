/*
 * Draws a label by rasterising its text at the pixel size it has on screen, then mapping that
 * texture back to the node's local units and placing it as one quad. The texture and its key live
 * in mutable members, so the const draw can reuse them until the key changes. drawFingerprint
 * hashes the label's own fields, colour and alignment included.
 */
#include "platform/render/text.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/render/hash.h"

namespace engine {

void Text::draw(DrawContext& ctx) const {
  if (!node() || text.empty()) return;
  const float ppu = ctx.pixelsPerUnit();
  if (ppu <= 0) return;
  const Rect r = node()->localRect();
  const Vector3 s = node()->lossyScale();
  // Rasterise at the size the label shows on screen, so it stays crisp at any window size.
  const float shown = ppu * std::max(std::fabs(s.x), std::fabs(s.y));
  const int pixelSize = std::clamp(int(std::lround(fontSize * shown)), 1, 512);
  const int wrapPx = wrap && r.width > 0 ? std::max(1, int(r.width * shown)) : 0;
  // Colour and alignment stay out of the key because they only affect the quad, so changing them
  // reuses the texture.
  const uint64_t key = Hasher().add(text).add(uint64_t(pixelSize)).add(uint64_t(wrapPx)).value();
  if (!cache_ || key != cacheKey_) {
    cache_ = ctx.renderText(text, pixelSize, wrapPx);
    cacheKey_ = key;
  }
  // A node scaled to zero gives shown 0, which would divide by zero below.
  if (!cache_ || shown <= 0) return;
  const float w = float(cache_->width()) / shown, h = float(cache_->height()) / shown;
  const int a = int(alignment);
  // The enum runs row by row: LowerCenter is 7, so col 1 and row 2.
  const int col = a % 3, row = a / 3;  // row 0 upper
  const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
  const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
  const Matrix4 m = node()->worldMatrix();
  const Vector2 c[4] = {m.transformPoint({x, y}).xy(), m.transformPoint({x + w, y}).xy(),
                        m.transformPoint({x + w, y + h}).xy(), m.transformPoint({x, y + h}).xy()};
  drawQuad(ctx, c, {0, 0, 1, 1}, color, cache_.get());
}

uint64_t Text::drawFingerprint() const {
  return Hasher().add(text).add(fontSize).add(uint64_t(alignment)).add(uint64_t(wrap)).add(color).value();
}

void Text::dump(nlohmann::json& out) const {
  Graphic::dump(out);
  out["text"] = text;
  out["fontSize"] = fontSize;
  out["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace engine
