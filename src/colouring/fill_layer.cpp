#include "colouring/fill_layer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/node.h"
#include "platform/render/hash.h"

namespace Pelanor {

FillTextures::FillTextures(std::shared_ptr<const RegionIndex> regions, int slots)
    : regions_(std::move(regions)), slots_(size_t(std::max(1, slots))) {}

FillTextures::Slot* FillTextures::holding(const FillLayer& layer) {
  for (Slot& s : slots_)
    if (s.owner == &layer && !s.alive.expired()) return &s;
  return nullptr;
}

const engine::Texture* FillTextures::textureFor(const FillLayer& layer) {
  Slot* slot = holding(layer);
  if (!slot) {
    slot = &*std::min_element(slots_.begin(), slots_.end(),
                              [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    if (!slot->texture) slot->texture = std::make_shared<engine::Texture>(regions_->width(), regions_->height());
    slot->owner = nullptr;
  }
  if (slot->owner != &layer || slot->revision != layer.revision()) repaint(*slot, layer);
  slot->lastUse = ++clock_;
  return slot->texture.get();
}

void FillTextures::repaint(Slot& slot, const FillLayer& layer) {
  engine::Texture& t = *slot.texture;
  const engine::RectInt old = slot.painted;
  for (int y = old.y; y < old.y + old.height; ++y) {
    auto row = t.row(y).subspan(size_t(old.x), size_t(old.width));
    std::fill(row.begin(), row.end(), engine::Color32{0, 0, 0, 0});
  }
  for (const FillLayer::Fill& f : layer.fills()) regions_->paint(*f.region, t.pixels(), f.colour);
  slot.painted = layer.bounds();
  t.markDirty(old.unite(slot.painted));
  t.apply();
  slot.owner = &layer;
  slot.alive = layer.token();
  slot.revision = layer.revision();
}

void FillTextures::paintNewest(const FillLayer& layer) {
  Slot* slot = holding(layer);
  if (!slot || slot->revision + 1 != layer.revision() || layer.fills().empty()) return;
  const FillLayer::Fill& f = layer.fills().back();
  regions_->paint(*f.region, slot->texture->pixels(), f.colour);
  slot->painted = slot->painted.unite(f.region->bounds);
  slot->texture->markDirty(f.region->bounds);
  slot->texture->apply();
  slot->revision = layer.revision();
}

void FillLayer::add(const RegionIndex::Region& region, engine::Color32 colour) {
  fills_.push_back({&region, colour});
  bounds_ = bounds_.unite(region.bounds);
  ++revision_;
  if (textures) textures->paintNewest(*this);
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
  return engine::Hasher().add(color).add(revision_).add(textures.get()).add(uint64_t(fills_.size())).value();
}

void FillLayer::dump(nlohmann::json& out) const {
  Image::dump(out);
  out["fills"] = fills_.size();
  out["bounds"] = {bounds_.x, bounds_.y, bounds_.width, bounds_.height};
}

}  // namespace Pelanor
