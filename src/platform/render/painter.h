// Internal: the DrawContext over one SDL_Renderer. Maps world units to the target's pixels through
// a camera, resolves materials to SDL blend modes and textures, and uploads textures lazily.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/backend.h"
#include "platform/render/drawable.h"
#include "platform/render/render_stats.h"
#include "platform/render/scaled_copy.h"
#include "platform/render/stroke_surface.h"

namespace engine {

class FontLibrary;
class Material;

// World → target pixels for one camera (origin bottom left).
struct View {
  Vector2 centre;
  float unitsPerPixel = 1;
  int width = 0, height = 0;
  // A piece of a larger view at that view's pixels: its size, and the whole pixels where this
  // target's lower left corner lies in it. A bake that falls pixel for pixel on the screen so
  // gets exactly the positions the screen would (less whole pixels, which rasterise the same).
  int fullWidth = 0, fullHeight = 0;
  Vector2 corner;
  // Where w falls in the larger view (this target's own when it is not a piece).
  Vector2 toFull(Vector2 w) const {
    const float midX = float(fullWidth > 0 ? fullWidth : width) * 0.5f;
    const float midY = float(fullHeight > 0 ? fullHeight : height) * 0.5f;
    return {(w.x - centre.x) / unitsPerPixel + midX, (w.y - centre.y) / unitsPerPixel + midY};
  }
  Vector2 toScreen(Vector2 w) const {
    const Vector2 f = toFull(w);
    return {f.x - corner.x, f.y - corner.y};
  }
};

// Where one draw would land, recorded instead of drawn (Painter::recordInstead): a copied texture
// (which one, at which version, what its last apply changed, where its origin lands) or triangles.
struct DrawMark {
  uint64_t texture = 0;  // Texture::serial(); 0 for triangles
  uint64_t version = 0;
  RectInt applied{};  // texels, origin bottom left
  int textureHeight = 0;
  int anchorX = 0, anchorY = 0;  // target pixel of the texture's origin (Texture::originX), bottom left
  SDL_Rect dst{};   // target pixels, top left origin, unclipped
  SDL_Rect seen{};  // dst inside the clip and the target (empty: w == 0)
  SDL_Rect clip{};  // the clip it was drawn in (w == 0: none)
  float alpha = 1;
};

class Painter : public DrawContext {
 public:
  Painter(FontLibrary& fonts, RenderStats& stats) : fonts_(fonts), stats_(stats) {}
  void bind(SDL_Renderer* renderer, std::weak_ptr<void> device);
  void setView(const View& v) { view_ = v; }
  const View& view() const { return view_; }
  void setAlpha(float a) { alpha_ = a; }
  // Screen-pixel clip (origin bottom left); nullopt: none.
  void setClip(const std::optional<Rect>& clip);
  // While set, every draw widens *box (target pixels, top left origin; empty: w == 0) by what it covers.
  void trackBounds(SDL_Rect* box) { bounds_ = box; }
  // While set, nothing is drawn: each draw appends where it would land to *marks instead (what
  // drawables change in their own state, a stroke's surface growing, still happens).
  void recordInstead(std::vector<DrawMark>* marks) { marks_ = marks; }

  float pixelsPerUnit() const override { return view_.unitsPerPixel > 0 ? 1.0f / view_.unitsPerPixel : 1.0f; }
  void triangles(std::span<const DrawVertex> vertices, std::span<const int> indices, const Texture* texture,
                 const Material* material) override;
  std::shared_ptr<Texture> renderText(const std::string& utf8, int pixelSize, int wrapWidth) override;
  StrokeSurfaces* strokeSurfaces() override { return &surfaces_; }
  Affine2 worldToTarget() const override;
  RectInt visibleTarget() const override;
  void blit(const Texture& texture, int x, int y, SurfaceBlend blend) override;
  // The whole quad through a clip around the used texels: the same pixels, a fraction of the work.
  void sparseQuad(const Vector2 corners[4], Rect uv, Color color, const Texture* texture, RectInt used) override;

  void drawKept(const Object& owner, uint64_t version, const Matrix4& toWorld,
                const std::function<void(DrawContext&)>& draw) override;
  // Drops the kept pictures (before the SDL renderer they live in goes).
  void forgetKept() {
    kept_.clear();
    copyScratch_.reset();
    copyScratchW_ = copyScratchH_ = 0;
  }
  // Off: drawKept draws every time (as a frame with the caches off draws everything).
  void setKeeping(bool on) {
    keeping_ = on;
    if (!on) forgetKept();
  }

  // The SDL copy of a texture, uploading what changed since the last upload.
  SDL_Texture* upload(const Texture& t);
  // A texture's pixels as its device copy holds them, bottom row first (empty when it has none).
  std::vector<Color32> readBack(const Texture& t);

 private:
  const Texture* assistedMask(const Material& m);
  void widenBounds();
  void widenBounds(const SDL_Rect& r);
  SDL_Rect scratchBox() const;
  SDL_Rect seen(const SDL_Rect& r) const;
  bool tryRectPath(const SDL_Vertex* v, SDL_Texture* tex, const Texture* src);
  // The software renderer's copy of texels s (flipped, scaled) onto the quad in full_, each pixel
  // sampled where the whole copy in the larger view samples it; false: left to SDL.
  bool anchoredCopy(SDL_Texture* tex, const SDL_Rect& s, int flip, bool linear, SDL_Color c);
  // Where this target's top left corner lies in the larger view it is a piece of (whole pixels).
  SDL_Point pieceCorner() const;
  // The pixels a rectangle in the larger view's pixels (top left origin) fills on this target.
  SDL_Rect covered(float x0, float y0, float x1, float y1) const;
  // The part of a scaled copy (src texels onto dst) that can show; false: none.
  bool visiblePart(const SDL_Rect& src, const SDL_FRect& dst, int flip, SDL_Rect& part, SDL_FRect& to) const;
  void writePending(const Texture& t, SDL_Texture* tex, bool fresh);

  FontLibrary& fonts_;
  RenderStats& stats_;
  SDL_Renderer* sdl_ = nullptr;
  std::weak_ptr<void> device_;
  // The backends whose locked rectangle holds the texture's pixels (SDL promises only writing).
  bool lockKeepsPixels_ = false;
  // SDL's software renderer, whose lock holds a texture's pixels and whose scaled copies we make.
  bool software_ = false;
  std::unique_ptr<SDL_Texture, SdlTextureDestroy> copyScratch_;
  int copyScratchW_ = 0, copyScratchH_ = 0;
  ScaleScratch scaleScratch_;
  std::vector<uint32_t> rowScratch_;
  View view_;
  float alpha_ = 1;
  std::optional<SDL_Rect> clip_;  // SDL pixels, top left origin
  StrokeSurfaces surfaces_;
  SDL_Rect* bounds_ = nullptr;
  std::vector<DrawMark>* marks_ = nullptr;
  bool warned_ = false;
  std::vector<SDL_Vertex> scratch_;
  std::vector<SDL_FPoint> full_;  // scratch_'s positions in the larger view's pixels, top left origin
  struct MaskEntry {
    const Texture* map;
    uint64_t version;
    Color32 colour;
    std::shared_ptr<Texture> mask;
  };
  std::vector<MaskEntry> masks_;  // a few recent derived masks
  // What drawKept keeps: one picture per owner, drawn for one linear transform to the target.
  struct Kept {
    std::weak_ptr<Object*> owner;
    uint64_t version = 0;
    std::array<float, 4> linear{};  // owner units → target pixels
    Vector2 at;                     // where the owner's origin fell (target pixels, bottom left)
    SDL_Rect area{};                // what the picture covers then (target pixels, top left)
    std::unique_ptr<SDL_Texture, SdlTextureDestroy> texture;
    std::array<float, 4> lastLinear{};  // the frame before's, to tell a zoom going on
    Vector2 lastAt;                     // the frame before's, to tell a pan going on
    uint64_t used = 0;
  };
  std::vector<Kept> kept_;
  uint64_t keptClock_ = 0;
  bool keeping_ = true;
};

// Turns a target's pixels in box between premultiplied alpha (what blending onto a clear target
// makes) and straight alpha (what pasting expects), and writes them to t.
void convertAlpha(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect& box, bool toStraight);

}  // namespace engine
