// FillLayer and FillTextures: the colouring page's fill layers kept as what they are — the fills
// painted into each, a region of the colour map and a colour — instead of a picture-sized image
// each. A layer draws through a device-only texture shared by the page: a fill's runs go straight
// into the texture's device memory when the layer is next drawn, and a texture that another layer
// used last is cleared and written again from this layer's fills (a few regions' runs: cheaper
// than the 4 MB a second texture holds). A session of a thousand fills holds one texture, not a
// thousand, and undo or clear only drop records.
#pragma once

#include <memory>
#include <vector>

#include "colouring/region_index.h"
#include "platform/core/object.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace Pelanor {

class FillLayer;

class FillTextures {
 public:
  // regions: the index of the picture whose fills the layers hold; slots: textures kept.
  FillTextures(std::shared_ptr<const RegionIndex> regions, int slots = 1);
  const RegionIndex& regions() const { return *regions_; }
  // A device-only texture of the picture's size showing the layer's fills (clear elsewhere); the
  // fills it does not show yet are queued for the renderer to write.
  const engine::Texture* textureFor(const FillLayer& layer);

 private:
  struct Slot {
    std::shared_ptr<engine::Texture> texture;
    const FillLayer* owner = nullptr;
    std::weak_ptr<engine::Object*> alive;
    size_t written = 0;  // of the owner's fills
    engine::RectInt painted{};
    uint64_t lastUse = 0;
  };
  Slot* holding(const FillLayer& layer);

  std::shared_ptr<const RegionIndex> regions_;
  std::vector<Slot> slots_;
  uint64_t clock_ = 0;
};

// An Image whose pixels are its fills. The node's rectangle shows the picture, as the template's.
class FillLayer : public engine::ComponentOf<FillLayer, engine::Image> {
 public:
  struct Fill {
    const RegionIndex::Region* region;
    engine::Color32 colour;
  };
  const char* typeName() const override { return "FillLayer"; }
  std::shared_ptr<FillTextures> textures;

  void add(const RegionIndex::Region& region, engine::Color32 colour);
  const std::vector<Fill>& fills() const { return fills_; }
  engine::RectInt bounds() const { return bounds_; }  // pixel grid rectangle of every fill
  // The layer's pixel at (x, y) of the pixel grid: the newest fill holding it, else clear.
  engine::Color32 pixel(int x, int y) const;

  void draw(engine::DrawContext& ctx) const override;
  uint64_t drawFingerprint() const override;
  void dump(nlohmann::json& out) const override;

 private:
  std::vector<Fill> fills_;
  engine::RectInt bounds_{};
};

// The current fill layer's pixels in the pixel grid's order, worked out from its fills when read,
// so a tap pays for no picture-sized buffer. Until the page's first fill layer it shows the
// outline layer's pixels (the colour map's pure black); once the layer it follows is gone, clear.
class LayerPixels {
 public:
  // At load: the picture's index; shows its outline.
  void showOutline(std::shared_ptr<const RegionIndex> regions);
  void follow(FillLayer* layer);
  size_t size() const { return regions_ ? size_t(regions_->width()) * size_t(regions_->height()) : 0; }
  engine::Color32 operator[](size_t i) const;
  std::vector<engine::Color32> all() const;

 private:
  std::shared_ptr<const RegionIndex> regions_;
  engine::Ref<FillLayer> layer_;
  bool outline_ = false;
};

}  // namespace Pelanor
