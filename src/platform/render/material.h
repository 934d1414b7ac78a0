// Material: how a renderer colours its geometry. The kind picks the drawing rule, the named
// properties feed it. Copy freely: textures are shared, everything else is a value.
//
//   Plain     vertex colours × "_Color"; textured by "_MainTex" when the geometry has UVs
//   Brush     "_MainTex" is the brush: its profile runs across the stroke, tinted by the colours
//   Magic     shows "_MainTex" (a colour map) where the geometry lies; "_TexRect" is the world
//             rectangle the texture covers (default: one unit a texel from the origin), so each
//             pixel shows the map's colour under it; outside the rectangle the edge texels show
//   Assisted  paints "_NewColor" only where "_MaskTex" (same "_TexRect" mapping; white, opaque
//             inside) is opaque; without a mask, where "_MainTex" equals "_Color" exactly
//   Glow      additive: colours add up, so crossings shine
//   Eraser    writes its colours without blending: with a clear colour it punches holes in a
//             cached layer; on the screen it paints its colour (the canvas's background)
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/drawable.h"
#include "platform/render/texture.h"

namespace engine {

enum class MaterialKind { Plain, Brush, Magic, Assisted, Glow, Eraser };
const char* materialKindName(MaterialKind k);

class Material {
 public:
  Material() = default;
  explicit Material(MaterialKind k) : kind(k) {}
  MaterialKind kind = MaterialKind::Plain;
  std::string name;

  bool hasTexture(const std::string& n) const { return textures_.count(n) != 0; }
  std::shared_ptr<Texture> getTexture(const std::string& n) const;
  void setTexture(const std::string& n, std::shared_ptr<Texture> t) { textures_[n] = std::move(t); }

  bool hasColor(const std::string& n) const { return colors_.count(n) != 0; }
  Color getColor(const std::string& n, Color fallback = Color::white()) const;
  void setColor(const std::string& n, Color c) { colors_[n] = c; }

  bool hasFloat(const std::string& n) const { return floats_.count(n) != 0; }
  float getFloat(const std::string& n, float fallback = 0) const;
  void setFloat(const std::string& n, float v) { floats_[n] = v; }

  // Rectangles ("_TexRect": the world rectangle a texture covers).
  bool hasRect(const std::string& n) const { return rects_.count(n) != 0; }
  Rect getRect(const std::string& n, Rect fallback = {}) const;
  void setRect(const std::string& n, Rect r) { rects_[n] = r; }

  // Changes whenever anything that shows changes (for caches).
  uint64_t fingerprint() const;
  // The same in a frame's units: rectangles are taken through worldToFrame into `measures`, and
  // floats (which the renderer never reads) are left out, so a pan or zoom that only moves them
  // changes nothing.
  uint64_t frameFingerprint(const Matrix4& worldToFrame, FrameMeasures& measures) const;
  const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, Rect> rects_;
};

}  // namespace engine
