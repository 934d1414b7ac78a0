// RenderCache: keeps its subtree's finished drawing in a screen-sized texture, so a frame redraws
// only what changed.
//
// The rule:
//   - The subtree (this node included) is sorted as usual, by draw order then tree order, and
//     drawn as one layer at this node's place in the frame's draw list; draw orders inside it
//     sort only among themselves.
//   - The texture holds the longest leading run of that sorted list whose items did not change
//     since the last frame. Later items are drawn live on top, every frame.
//   - A new or changed item at the end (the stroke under the finger) stays live; once it stops
//     changing for a frame it is added to the texture without redrawing the rest.
//   - Over an opaque clearColor baked on the screen, the live tail is drawn into a second texture
//     kept between frames and redrawn only where it changed (a growing stroke's new segments),
//     and an item joins the bake once it has held still for kOpaqueSettleFrames: a finger that
//     pauses and draws on does not have everything redrawn.
//   - A change inside the baked run (an item edited, removed, or a new one sorted before it), a
//     camera or screen-size change, or invalidate() rebuilds the texture from the start.
//   - Inactive nodes are skipped entirely. A RenderCache inside another acts as a plain node.
//   - A translucent clearColor (controls over a picture) keeps soft edges as drawn live; only the
//     area its items cover is pasted.
// In its own space (an `area` given, an opaque clearColor, a node that is moved and scaled but
// not turned): the run is baked over `area` in the node's local units, at the screen resolution
// of its first bake, so a pan or a zoom of the node (or of a parent) pastes that bake with the new
// transform instead of redrawing; only the part on screen is pasted. Where the bake does not
// fall pixel for pixel on the screen (zoomed, or another screen size), an exact screen-space bake
// is redrawn over the next frames within a budget, and shown once it has caught up. Snapshots
// every few items let a change near the end (an undo) redraw only from the nearest one below it.
// Masks inside such a cache clip nothing; the enclosing one clips the paste.
// IMPORTANT: items blend onto clearColor. Additive (Glow) items only look right over an opaque
// clearColor: give glow canvases their background colour here.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class RenderCache : public ComponentOf<RenderCache> {
 public:
  const char* typeName() const override { return "RenderCache"; }
  static constexpr int kOpaqueSettleFrames = 30;
  Color clearColor = Color::clear();
  Rect area{};  // local units; empty: baked on the screen
  bool bakesInOwnSpace() const { return area.width > 0 && area.height > 0 && clearColor.a >= 1; }
  // Forces a rebuild on the next frame (for changes the fingerprints cannot see).
  void invalidate() { ++revision_; }
  uint64_t revision() const { return revision_; }

 private:
  uint64_t revision_ = 0;
};

}  // namespace engine
