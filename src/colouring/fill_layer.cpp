/*
 * Turns a layer's recorded fills into pixels: for drawing, by queueing their runs into a shared
 * texture slot, and for readers, by working them out from the same records. Fills are painted
 * oldest first, so the newest wins where they overlap; the single-pixel lookup reaches the same
 * answer by searching backwards. Each fill points into a region index, which must therefore
 * outlive the layer's records.
 */
#include "colouring/fill_layer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/node.h"
#include "platform/render/hash.h"

namespace Pelanor {

namespace {
constexpr engine::Color32 kClear{0, 0, 0, 0}, kOutline{0, 0, 0, 255};
}

// At least one slot is made even for zero or less, because textureFor dereferences the smallest
// element of the list.
FillTextures::FillTextures(std::shared_ptr<const RegionIndex> regions, int slots)
    : regions_(std::move(regions)), slots_(size_t(std::max(1, slots))) {}

FillTextures::Slot* FillTextures::holding(const FillLayer& layer) {
  // The address alone is not enough: a new layer may be allocated where a destroyed one stood, and
  // the expired token exposes that.
  for (Slot& s : slots_)
    if (s.owner == &layer && !s.alive.expired()) return &s;
  return nullptr;
}

const engine::Texture* FillTextures::textureFor(const FillLayer& layer) {
  Slot* slot = holding(layer);
  if (!slot) {
    // Takes the least recently used slot. The clock is raised before it is stored, so a slot never
    // used still has 0 and goes first.
    slot = &*std::min_element(slots_.begin(), slots_.end(),
                              [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    if (!slot->texture) slot->texture = engine::Texture::deviceOnly(regions_->width(), regions_->height());
    // Clear before resetting painted, the only record of where the former owner's pixels lie.
    slot->texture->clearRect(slot->painted);
    slot->painted = {};
    slot->written = 0;
    slot->owner = &layer;
    slot->alive = layer.token();
  }
  // Queued writes are dropped, the clear above included, and the loop below queues the fills again
  // from the first.
  if (!slot->texture->hasDeviceCopy()) {  // new, or its renderer went: the next copy starts clear
    slot->texture->pendingWrites().clear();
    slot->written = 0;
    slot->painted = {};
  }
  const auto& fills = layer.fills();
  // Queues only what is new: with written at 3 and five fills, those at indexes 3 and 4. This
  // relies on add appending and never reordering.
  for (; slot->written < fills.size(); ++slot->written) {
    const FillLayer::Fill& f = fills[slot->written];
    slot->texture->fillRuns(f.region->runs, f.region->bounds, f.colour, regions_);
    slot->painted = slot->painted.unite(f.region->bounds);
  }
  slot->lastUse = ++clock_;
  return slot->texture.get();
}

void FillLayer::add(const RegionIndex::Region& region, engine::Color32 colour) {
  fills_.push_back({&region, colour});
  bounds_ = bounds_.unite(region.bounds);
}

engine::Color32 FillLayer::pixel(int x, int y) const {
  for (auto f = fills_.rbegin(); f != fills_.rend(); ++f)
    if (RegionIndex::contains(*f->region, x, y)) return f->colour;
  return kClear;
}

void FillLayer::draw(engine::DrawContext& ctx) const {
  if (!node() || !textures || bounds_.empty()) return;
  const engine::Texture* tex = textures->textureFor(*this);
  const engine::Rect r = drawRect();
  const engine::Matrix4 m = node()->worldMatrix();
  const engine::Vector2 c[4] = {m.transformPoint({r.x, r.y}).xy(), m.transformPoint({r.x + r.width, r.y}).xy(),
                                m.transformPoint({r.x + r.width, r.y + r.height}).xy(),
                                m.transformPoint({r.x, r.y + r.height}).xy()};
  // The whole picture as the layer's image, but only the rectangle its fills cover is worked on.
  ctx.sparseQuad(c, {0, 0, 1, 1}, color, tex, bounds_);
}

uint64_t FillLayer::drawFingerprint() const {
  // The count can stand for the fills because they are only appended, so a changed list has a new
  // size.
  return engine::Hasher().add(color).add(textures.get()).add(uint64_t(fills_.size())).value();
}

void FillLayer::dump(nlohmann::json& out) const {
  Image::dump(out);
  out["fills"] = fills_.size();
  out["bounds"] = {bounds_.x, bounds_.y, bounds_.width, bounds_.height};
}

void LayerPixels::showOutline(std::shared_ptr<const RegionIndex> regions) {
  regions_ = std::move(regions);
  layer_ = nullptr;
  outline_ = true;
}

void LayerPixels::follow(FillLayer* layer) {
  layer_ = layer;
  // Following null therefore reads as clear, not as the outline.
  outline_ = false;
}

engine::Color32 LayerPixels::operator[](size_t i) const {
  // Also covers a missing index, whose size is 0, before the width is used. With width 100, i =
  // 250 gives x = 50, y = 2.
  if (i >= size()) return kClear;
  const int w = regions_->width();
  const int x = int(i % size_t(w)), y = int(i / size_t(w));
  if (const FillLayer* layer = layer_.get()) return layer->pixel(x, y);
  if (!outline_) return kClear;
  const RegionIndex::Region* outline = regions_->find(kOutline);
  return outline && RegionIndex::contains(*outline, x, y) ? kOutline : kClear;
}

std::vector<engine::Color32> LayerPixels::all() const {
  std::vector<engine::Color32> out(size(), kClear);
  if (out.empty()) return out;
  auto paint = [&](const RegionIndex::Region& r, engine::Color32 c) { regions_->paint(r, out, c); };
  if (const FillLayer* layer = layer_.get()) {
    for (const FillLayer::Fill& f : layer->fills()) paint(*f.region, f.colour);
  } else if (outline_) {
    if (const RegionIndex::Region* outline = regions_->find(kOutline)) paint(*outline, kOutline);
  }
  return out;
}

}  // namespace Pelanor
