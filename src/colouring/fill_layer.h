// FillLayer and FillTextures: the colouring page's fill layers kept as what they are — the fills
// painted into each, a region of the colour map and a colour — instead of a picture-sized image
// each. A layer draws through one of a few textures shared by the page, repainted from its fills
// when another layer used it last: a session of a thousand fills holds two textures, not a
// thousand, and undo or clear only drop records.
#pragma once

#include <memory>
#include <vector>

#include "colouring/region_index.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace Pelanor {

class FillLayer;

class FillTextures {
 public:
  // regions: the index of the picture whose fills the layers hold.
  FillTextures(std::shared_ptr<const RegionIndex> regions, int slots = 2);
  const RegionIndex& regions() const { return *regions_; }
  // A texture of the picture's size showing the layer's fills (clear elsewhere).
  const engine::Texture* textureFor(const FillLayer& layer);
  // Paints the layer's newest fill straight into the texture that shows it, if one does.
  void paintNewest(const FillLayer& layer);

 private:
  struct Slot {
    std::shared_ptr<engine::Texture> texture;
    const FillLayer* owner = nullptr;
    std::weak_ptr<engine::Object*> alive;
    uint64_t revision = 0;
    engine::RectInt painted{};
    uint64_t lastUse = 0;
  };
  Slot* holding(const FillLayer& layer);
  void repaint(Slot& slot, const FillLayer& layer);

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
  uint64_t revision() const { return revision_; }

  void draw(engine::DrawContext& ctx) const override;
  uint64_t drawFingerprint() const override;
  void dump(nlohmann::json& out) const override;

 private:
  std::vector<Fill> fills_;
  engine::RectInt bounds_{};
  uint64_t revision_ = 0;
};

}  // namespace Pelanor
