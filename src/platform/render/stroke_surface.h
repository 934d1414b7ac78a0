// StrokeSurface: a stroke rasterised onto a surface of its own, in target pixels, one segment at
// a time. It is how strokes look like their brushes and why a growing stroke costs the same at
// its 2,000th move as at its first.
//
// The rule:
//   - Each segment is a capsule (round caps, width lerped along it). A pixel's texture coordinates
//     are u = length along the stroke ÷ the brush tile's length (the brush image repeats along the
//     stroke; one tile is as long as the stroke is wide × the image's aspect) and v = 0 .. 1
//     across it (0.5 on the centre line). Over a cap both run on past the end point, so the cap
//     is the band's image cut round.
//   - ONE coverage per pixel per stroke: the segment nearest to a pixel alone decides its value
//     (coverage, u and v), as if the whole stroke were one shape, so a stroke never darkens
//     itself where its points or its turns overlap, overlapping caps leave no rings, and the
//     brush image runs on unbroken through the joints. Separate strokes blend as usual.
//   - Appending points rasterises only the new segments (the path's smoothing only appends); a
//     moved point, a new zoom, width, colour or material redraws the surface whole. A pan moves
//     the finished surface by whole pixels.
//   - The surface covers the stroke's part of the visible target (with some slack to grow into),
//     in square tiles made only where a segment passes: a stroke costs what it covers, not its
//     bounding box (sixteen kaleidoscope copies of a spiral each span most of the screen). A
//     tile's pixels live on the device alone: the pixels each segment shades are written straight
//     into the device's copy, and laid again from the nearest-segment record where a tile grows.
//
// Shading: each material kind has one row in kShades (stroke_surface.cpp) saying where its brush
// image comes from, how a pixel's colour is found, and how the surface blends onto the target.
// To add a kind: add it to MaterialKind (material.h) and its name, write its `shade` function
// (brush texel, stroke colour and world point, with the material's values resolved once in
// ShadeParams → straight RGBA; add a field to ShadeParams for a new property) and add its row.
// A kind without a row (Eraser: it replaces what lies under it, which a blended surface cannot)
// keeps the triangle band of StrokeRenderer.
//
// Brush images: alpha is the profile (x along the stroke, tiling; y across it); the grey of the
// colour channels is light laid over the stroke's colour: 128 keeps it, lighter is a highlight,
// darker a shadow (an overlay blend), white all over for a brush without light.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace engine {

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 inverse() const;
};

enum class SurfaceBlend { Blend, Add };

// What a stroke looks like on its surface, resolved by StrokeRenderer for one draw.
struct StrokeLook {
  const Material* material = nullptr;
  Color startColor = Color::white(), endColor = Color::white();
  float startRadius = 0, endRadius = 0;  // target pixels
  float totalLength = 0;                 // of the whole stroke, in its own units (for tapers)
  Affine2 targetToWorld;                 // where a pixel lies in the world (colour-map kinds)
};

// True for kinds drawn through a surface (see the shading rule above).
bool rastersOnSurface(MaterialKind kind);
SurfaceBlend surfaceBlend(MaterialKind kind);

namespace detail {
struct Rgba {
  float r, g, b, a;  // straight, 0..1
};
struct ShadeParams;
struct Shade;
}  // namespace detail

class DrawContext;

class StrokeSurface {
 public:
  // Target pixels a side (tiles at the surface's edge are cut to it). Against what a kaleidoscope
  // spiral covers, 64 held about six times as many pixels and 32 holds three; 16 would save a third
  // more for nearly three times as many tiles to draw.
  static constexpr int kTile = 32;
  // What a device holds for a texture besides its pixels (SDL's software renderer: the texture,
  // its surface and blit map, and their allocations; measured over thousands of tiles).
  static constexpr size_t kDeviceTexture = 512;

  // A stroke's raster for one key (its points → target pixels, and its look).
  StrokeSurface(uint64_t key, Affine2 toTarget, const StrokeLook& look);
  ~StrokeSurface();
  StrokeSurface(const StrokeSurface&) = delete;
  StrokeSurface& operator=(const StrokeSurface&) = delete;

  uint64_t key() const { return key_; }
  Vector2 origin() const { return rasterTranslation_; }  // toTarget's translation when rasterised
  size_t pointsDone() const { return done_; }
  RectInt rect() const { return rect_; }  // target pixels (at origin()), bottom left origin
  size_t tileCount() const { return tiles_.size(); }
  // Copies the tiles that lie in the context's visible target, moved by (dx, dy) target pixels.
  void blit(DrawContext& ctx, int dx, int dy, SurfaceBlend blend) const;

  // Rasterises points [pointsDone(), n) of `world` (the stroke's own points, with `lengths` the
  // running length in their units) into the window (target pixels at origin()); grows the surface
  // when the stroke leaves it. Returns false when the window moved off the surface: start afresh.
  bool extend(std::span<const Vector3> points, std::span<const float> lengths, RectInt window);
  // Drops what only growing needs (the nearest-segment record); growing again then starts afresh.
  void finish();
  // The pixels (on the device alone), and what growing needs while it is kept.
  size_t bytes() const;

 private:
  struct Brush {
    float tile = 1;  // target pixels along per tile
    int width = 0, height = 0;
    std::vector<detail::Rgba> texels;  // the image at the stroke's size (empty: no brush image)
  };
  void makeBrushTile(const Texture& image, float width);
  struct Tile {
    RectInt area;  // target pixels (at origin())
    std::shared_ptr<Texture> texture;  // device-only: the pixels live on the device alone
    // Per pixel, the nearest segment so far: its squared distance (or, tapered, the distance
    // outside the band) and k (from point k-1 to point k; 0 the dot of a one-point stroke; -1 none).
    // Empty once the stroke has gone on far from the tile, and made again if it comes back.
    std::vector<float> metric;
    std::vector<int32_t> segment;
    size_t reached = 0;  // the last point whose segment reached it
  };
  static std::shared_ptr<Texture> deviceTile(RectInt area);
  Tile& tileAt(int tx, int ty);  // made when first needed
  Tile* findTile(int tx, int ty);
  void warm(Tile& tile, size_t k);
  static void dropRecord(Tile& tile);
  struct Segment {
    Vector2 a, ab;
    float len2 = 0, inv = 0, ra = 0, rb = 0;
    size_t i = 0, j = 0;
  };
  Segment segmentAt(int32_t k) const;
  RectInt raster(size_t from, size_t to, RectInt clip, RectInt skip);
  RectInt segment(size_t k, RectInt clip, RectInt skip);
  void shadeTile(Tile& tile, RectInt area);
  void shadePixels(RectInt area);
  void resize(RectInt r);

  uint64_t key_;
  Affine2 toTarget_;
  Vector2 rasterTranslation_;
  StrokeLook look_;
  Brush brush_;
  const detail::Shade* shade_ = nullptr;
  std::unique_ptr<detail::ShadeParams> params_;
  std::shared_ptr<Texture> mapRef_, mask_;  // kept alive while the surface reads them
  std::vector<Vector2> pts_;      // target pixels
  std::vector<float> along_;      // target pixels along the stroke at each point
  std::vector<float> share_;      // 0 .. 1 along the whole stroke at each point (tapers)
  size_t done_ = 0;
  bool finished_ = false;
  RectInt rect_{};
  RectInt bbox_{};  // of everything rasterised so far (unclipped)
  // In the order they were made, which the draw keeps (a frame's tail compares draws in order).
  std::vector<Tile> tiles_;
  RectInt grid_{};             // rect_ in tiles
  std::vector<int32_t> cells_;  // over grid_: index in tiles_, -1 none
};

// The renderer's surfaces, one per stroke, the least recently drawn dropped past a byte budget
// (a finished stroke that a cache holds is not drawn again, so its surface goes; the budget keeps
// a long session's memory flat). Two kinds stay past it: surfaces still growing (they gained
// points in this frame or the last after a first draw; dropped, one would be rasterised again
// from its first point every frame), and those a cache holds because an undo would draw them
// again (drawn since its newest snapshot, or just past it since the one before), within a budget
// of their own. A stroke drawn whole
// for the first time is not growing: a rebuild or a batch of new strokes pastes hundreds in one
// frame. Only surfaces drawn in the last frame keep what growing needs; the others keep just
// their pixels, to be pasted again as they are. Surfaces on the screen (drawn in each of the last
// two frames: the sixteen copies of a stroke just lifted, drawn live until a cache takes them)
// stay past the budget within an allowance of their own: dropped, each would be rasterised again
// from its first point at its next draw, every frame.
class StrokeSurfaces {
 public:
  explicit StrokeSurfaces(size_t budgetBytes = size_t(4) << 20, size_t heldBudgetBytes = size_t(32) << 20,
                          size_t onScreenBytes = size_t(96) << 20)
      : budget_(budgetBytes), heldBudget_(heldBudgetBytes), onScreen_(onScreenBytes) {}
  StrokeSurface* find(uint64_t strokeId);
  StrokeSurface& replace(uint64_t strokeId, std::unique_ptr<StrokeSurface> surface);
  // Call after a surface was drawn (`grew`: its stroke gained points since it was last drawn):
  // marks it newest, held for the holder if one is set, and trims the others to the budgets.
  void touch(uint64_t strokeId, bool grew);
  // Surfaces touched from now on are held for `holder` (nullptr: none) with a mark, until it
  // lets go of them: of those marked outside [from, to].
  void holdFor(const void* holder, uint64_t mark = 0) { holder_ = holder, mark_ = mark; }
  void letGo(const void* holder, uint64_t from = UINT64_MAX, uint64_t to = UINT64_MAX);
  size_t bytes() const;
  size_t count() const { return map_.size(); }
  // Drops every surface (their pixels lived on a device that went).
  void clear();
  // Called once a frame: surfaces not drawn in the frame before keep only their pixels.
  void nextFrame();

 private:
  size_t budget_, heldBudget_, onScreen_;
  const void* holder_ = nullptr;
  uint64_t mark_ = 0;
  std::list<uint64_t> order_;  // newest first
  struct Entry {
    std::unique_ptr<StrokeSurface> surface;
    std::list<uint64_t>::iterator at;
    uint64_t frame = 0;  // last drawn in
    uint64_t before = 0;  // drawn in before that
    uint64_t grewIn = 0;  // last grown in (0: never)
    const void* heldBy = nullptr;
    uint64_t mark = 0;
    size_t weight = 0;  // its bytes when last drawn or finished, counted in loose_ or held_
  };
  // Kept as running sums: touch runs for every stroke drawn, hundreds in a rebuild.
  size_t& pool(const Entry& e) { return e.heldBy ? held_ : loose_; }
  void setHolder(Entry& e, const void* holder);
  void reweigh(Entry& e);
  bool onScreen(const Entry& e) const { return e.before > 0 && e.before + 1 == e.frame && e.frame + 1 >= frame_; }
  void trim(uint64_t drawn);
  size_t loose_ = 0, held_ = 0;
  uint64_t frame_ = 1;
  std::unordered_map<uint64_t, Entry> map_;
};

}  // namespace engine
