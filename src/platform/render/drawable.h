// Drawable: what the renderer asks of every visible component. A drawable turns its state into
// world-space triangles through a DrawContext, and fingerprints that state so caches notice change.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/core/math.h"

namespace engine {

class Material;
class Object;
class StrokeSurfaces;
class Texture;
struct Affine2;
enum class SurfaceBlend;

struct DrawVertex {
  Vector2 position;  // world units
  Color color = Color::white();
  Vector2 uv;        // texture fraction, origin bottom left
};

class DrawContext {
 public:
  virtual ~DrawContext() = default;
  // Screen pixels per world unit (level of detail for curves and text).
  virtual float pixelsPerUnit() const = 0;
  // Triangles in world units. A null material draws plain: vertex colours, textured when given.
  virtual void triangles(std::span<const DrawVertex> vertices, std::span<const int> indices,
                         const Texture* texture, const Material* material) = 0;
  // A quad (as drawQuad) whose texture is clear outside `used` (texels, origin bottom left): a
  // context may draw only that part, and it must come out as the whole quad would.
  virtual void sparseQuad(const Vector2 corners[4], Rect uv, Color color, const Texture* texture, RectInt used);
  // A label rasterised at pixelSize, wrapped at wrapWidth pixels (0: one line); nullptr without a font.
  virtual std::shared_ptr<Texture> renderText(const std::string& utf8, int pixelSize, int wrapWidth) = 0;

  // Pixel-exact drawing (stroke surfaces). Target pixels have their origin at the bottom left.
  // nullptr: this context keeps no surfaces (draw triangles instead).
  virtual StrokeSurfaces* strokeSurfaces() { return nullptr; }
  virtual Affine2 worldToTarget() const;
  // The target's rectangle inside the current clip.
  virtual RectInt visibleTarget() const { return {}; }
  // Copies a texture 1:1 with its bottom left corner on target pixel (x, y).
  virtual void blit(const Texture& texture, int x, int y, SurfaceBlend blend);
  // Draws what `draw` draws, for heavy content (line art) that changes only with `version` and
  // the transform `toWorld`: a context may draw it once into a picture of the target and paste
  // that picture while the view only moves it by whole pixels.
  virtual void drawKept(const Object& owner, uint64_t version, const Matrix4& toWorld,
                        const std::function<void(DrawContext&)>& draw) {
    (void)owner, (void)version, (void)toWorld;
    draw(*this);
  }
};

// A few values of a drawable in a frame's units (see Drawable::frameFingerprint).
struct FrameMeasures {
  std::array<float, 8> values{};
  int count = 0;
  void add(float v) {
    if (count < int(values.size())) values[size_t(count++)] = v;
  }
  // Equal within a ten-thousandth (and a thousandth of a unit near zero).
  bool near(const FrameMeasures& o) const {
    if (count != o.count) return false;
    for (size_t i = 0; i < size_t(count); ++i) {
      const float a = values[i], b = o.values[i];
      if (std::fabs(a - b) > 1e-3f + 1e-4f * std::max(std::fabs(a), std::fabs(b))) return false;
    }
    return true;
  }
};

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void draw(DrawContext& context) const = 0;
  // Changes whenever what this draws changes; the node's transform is hashed by the renderer.
  virtual uint64_t drawFingerprint() const = 0;
  // The same, seen from a frame that carries this drawable along (a cache baked in its own space):
  // values that only follow that frame's pan and zoom must not change it. worldToFrame maps world
  // points into the frame; values kept in the frame's units that float arithmetic rarely gives
  // back exactly after a zoom and its inverse (a width) go to `measures`, compared with a
  // tolerance, instead of into the fingerprint.
  virtual uint64_t frameFingerprint(const Matrix4& worldToFrame, FrameMeasures& measures) const {
    (void)worldToFrame;
    (void)measures;
    return drawFingerprint();
  }
};

// A quad of four world corners (bottom left, bottom right, top right, top left) with UVs.
void drawQuad(DrawContext& ctx, const Vector2 corners[4], Rect uv, Color color, const Texture* texture,
              const Material* material = nullptr);

}  // namespace engine
