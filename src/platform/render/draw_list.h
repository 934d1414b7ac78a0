// Internal: one frame's draw list. Active nodes only, sorted by draw order then tree order; each
// item carries its opacity-group alpha, its rectangle-mask clip and a fingerprint of what it shows.
#pragma once

#include <optional>
#include <vector>

#include "platform/render/painter.h"

namespace engine {

class Engine;
class Node;
class RenderCache;

struct DrawItem {
  Node* node = nullptr;
  const Drawable* drawable = nullptr;
  const RenderCache* cache = nullptr;  // a cached subtree; its items are in `inner`
  int order = 0;
  float alpha = 1;
  std::optional<Rect> clip;  // screen pixels, origin bottom left
  uint64_t fingerprint = 0;
  FrameMeasures measures;  // inside a cache baked in its own space
  std::vector<DrawItem> inner;
};

// Collects the live tree; with useCaches off, RenderCache nodes are plain nodes.
std::vector<DrawItem> collectDrawList(const Engine& engine, const View& view, bool useCaches);

}  // namespace engine
