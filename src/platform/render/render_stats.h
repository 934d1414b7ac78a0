// RenderStats: what the last frame cost, for tests and benchmarks.
#pragma once

#include <cstdint>

namespace engine {

struct RenderStats {
  int drawables = 0;       // items in the frame's draw list (cached ones included)
  int drawnLive = 0;       // items drawn straight onto the screen
  int baked = 0;           // items drawn into cache textures this frame
  int cacheRebuilds = 0;   // caches redrawn from the start this frame
  int cacheRewinds = 0;    // caches put back to an earlier snapshot and redrawn from there
  int drawCalls = 0;
  int64_t triangles = 0;
  int64_t texelsUploaded = 0;
};

}  // namespace engine
