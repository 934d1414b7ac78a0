// Internal: draws RenderCache subtrees from their bakes (the rule is in render_cache.h).
//
// A cache keeps up to two bakes: one on the screen (screen-sized, exact for the present camera and
// transform) and, for a cache baked in its own space, one over its area in its node's units with
// snapshots every few items: the newest in textures, older ones deflated in memory (an undo past
// the textures reads the nearest back; while undos go on the textures follow them down). Each frame: bring the bakes up to date with the items that held
// still, paste the one that shows the frame exactly (or the own-space one, transformed, while the
// screen bake catches up), then draw the changing tail live.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/backend.h"
#include "platform/render/draw_list.h"
#include "platform/render/packed_snapshots.h"
#include "platform/render/render_cache.h"

namespace engine {

// Draws into a texture for as long as it lives, then puts the previous target back.
class OnTarget {
 public:
  OnTarget(SDL_Renderer* r, SDL_Texture* t) : r_(r), before_(SDL_GetRenderTarget(r)) { SDL_SetRenderTarget(r, t); }
  ~OnTarget() { SDL_SetRenderTarget(r_, before_); }
  OnTarget(const OnTarget&) = delete;
  OnTarget& operator=(const OnTarget&) = delete;

 private:
  SDL_Renderer* r_;
  SDL_Texture* before_;
};

class CacheBaker {
 public:
  CacheBaker(Painter& painter, RenderStats& stats) : painter_(painter), stats_(stats) {}
  void bind(SDL_Renderer* renderer) { sdl_ = renderer; }
  void clear();
  void forgetDead();

  // Draws one cache item onto the current target; drawLive(item, clip) draws an item straight
  // onto it (inside an own-space cache the items carry no clip: the cache's own applies).
  using DrawLive = std::function<void(const DrawItem&, const std::optional<Rect>&)>;
  template <class Live>
  void draw(const DrawItem& item, Live&& drawLive) {
    const size_t live = bake(item);
    if (drawOverBake(item, live, drawLive)) return;
    const bool own = item.cache->bakesInOwnSpace();
    for (size_t j = live; j < item.inner.size(); ++j) drawLive(item.inner[j], own ? item.clip : item.inner[j].clip);
  }

 private:
  // What an item showed: the same drawable, fingerprint and (nearly) the same measures.
  struct Seen {
    uint64_t fingerprint = 0;
    FrameMeasures measures;
    int still = 0;  // frames it has shown the same since
    bool sameAs(const DrawItem& d) const { return fingerprint == d.fingerprint && measures.near(d.measures); }
  };
  struct Bake {
    std::unique_ptr<SDL_Texture, SdlTextureDestroy> texture;
    int width = 0, height = 0;
    uint64_t env = 0;
    std::vector<std::pair<const Drawable*, Seen>> baked;  // the run drawn into the texture
    SDL_Rect occupied{};  // what the run covers, for translucent layers (pasted alone)
    uint64_t generation = 0;  // a new one at every restart
  };
  // An opaque screen bake with its changing tail drawn over it, kept from frame to frame: each
  // frame redraws only where the tail changed (the new segments of a growing stroke, say), not
  // the whole of every item in it.
  struct TailItem {
    const Drawable* drawable = nullptr;
    uint64_t fingerprint = 0;
    std::vector<DrawMark> marks;
  };
  struct Composite {
    std::unique_ptr<SDL_Texture, SdlTextureDestroy> texture;
    int width = 0, height = 0;
    bool valid = false;
    uint64_t env = 0, generation = 0;  // of the bake it was drawn over
    size_t baked = 0;                  // items in that bake
    std::vector<TailItem> tail;
  };
  struct Snapshot {
    size_t items = 0;
    std::unique_ptr<SDL_Texture, SdlTextureDestroy> texture;
  };
  struct State {
    std::weak_ptr<Object*> alive;
    Bake screen, own;
    float resolution = 0;  // own bake: its pixels per local unit
    Rect grid, gridOf;     // own bake: what its texels cover (local units), and for which area
    uint64_t lastScreenEnv = 0;  // where the exact screen bake was wanted last frame
    std::vector<Snapshot> snapshots;  // of the own bake, oldest first
    std::vector<std::unique_ptr<SDL_Texture, SdlTextureDestroy>> spareShots;  // of snapshots undone
    PackedSnapshots packed;  // those past the textures, oldest first
    std::unique_ptr<SDL_Texture, SdlTextureDestroy> restoring;  // a packed one being read back into
    std::unordered_map<const Drawable*, Seen> lastSeen;  // the previous frame's items
    std::unordered_map<const Drawable*, Seen> nextSeen;  // this frame's, while they are gathered
    bool unpasted = false;  // the screen bake is left for drawOverBake to paste
    Composite composite;
  };
  // Where a cache node lies on the screen: a local unit is `scale` pixels, local (0, 0) is at
  // `origin` (screen pixels, origin bottom left).
  struct Frame {
    float scale = 1;
    Vector2 origin;
    float worldPerLocal = 1;
    Vector2 worldOrigin;
  };
  struct Budget {
    int64_t left;
  };

  // Returns the index of the first item to draw live (list size: none; 0: no bake could be made).
  size_t bake(const DrawItem& item);
  size_t bakeOnScreen(const DrawItem& item, State& st, uint64_t frameKey);
  size_t bakeInOwnSpace(const DrawItem& item, State& st, const Frame& f);
  std::optional<Frame> frameOf(const Node& node) const;

  bool ensureTexture(Bake& b, int width, int height, SDL_BlendMode blend);
  void restart(Bake& b, Color clear, bool counted = true);
  static size_t keptPrefix(const Bake& b, const std::vector<DrawItem>& list);
  // Draws list[baked .. to) into b while each item held still for `settle` frames (and the
  // budget lasts), each through its own clip or *clip; returns the index of the first item left out.
  size_t bakeStill(State& st, Bake& b, const std::vector<DrawItem>& list, size_t to, bool translucent,
                   Budget* budget, bool snapshots, int settle = 1, const std::optional<Rect>* clip = nullptr);
  void snapshot(State& st);
  void rewind(State& st, size_t kept, Color clear);
  // Packs a slice of what left the textures, and reads the newest packed one below them back into
  // a free texture a slice a frame (now: all of it at once); true once one joined the textures.
  void keepUp(State& st);
  bool restore(State& st, size_t below, bool now);
  std::unique_ptr<SDL_Texture, SdlTextureDestroy> shotTexture(State& st);
  std::vector<uint32_t> readBack(SDL_Texture* texture, int width, int height);

  // The tail [live, end) over an opaque screen bake through the composite; false: the bake is
  // on the screen and the tail is left to draw live.
  bool drawOverBake(const DrawItem& item, size_t live, const DrawLive& drawLive);
  std::vector<SDL_Rect> tailDamage(const State& st, const std::vector<TailItem>& now, bool& whole) const;

  void pasteScreen(const Bake& b, const DrawItem& item, bool translucent);
  void pasteScreenArea(const Bake& b, const Frame& f, const DrawItem& item, const Rect& area);
  void pasteOwn(const State& st, const Frame& f, const DrawItem& item, const Rect& grid);
  // Where a rectangle in the cache's own units lies on the screen (pixels, origin bottom left).
  static Rect onScreen(const Frame& f, const Rect& area);
  bool ownFallsOnScreen(const State& st, const Frame& f, const Rect& area) const;
  View ownView(const State& st, const Frame& f, const Rect& area) const;

  Painter& painter_;
  RenderStats& stats_;
  SDL_Renderer* sdl_ = nullptr;
  std::map<const RenderCache*, State> caches_;
  uint64_t generations_ = 0;
};

}  // namespace engine
