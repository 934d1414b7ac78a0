// RawImage: a UI graphic that shows part of a texture (uvRect, fractions) over its node's rectangle.
#pragma once

#include <memory>

#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace engine {

class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  const char* typeName() const override { return "RawImage"; }
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void draw(DrawContext& ctx) const override;
  uint64_t drawFingerprint() const override;
  void dump(nlohmann::json& out) const override;
};

}  // namespace engine
