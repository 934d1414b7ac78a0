// Image: a UI graphic that stretches its sprite over its node's rectangle (a plain coloured
// rectangle without a sprite); preserveAspect fits the sprite inside the rectangle instead.
#pragma once

#include <memory>

#include "platform/render/graphic.h"
#include "platform/render/sprite.h"

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
 public:
  const char* typeName() const override { return "Image"; }
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;
  // A large layer that rarely changes (a picture's outline): drawn once for each zoom and pasted.
  bool kept = false;

  // The local rectangle the sprite covers (the node's, or the aspect-fitted part of it).
  Rect drawRect() const;
  void draw(DrawContext& ctx) const override;
  uint64_t drawFingerprint() const override;
  void dump(nlohmann::json& out) const override;

 private:
  void drawAt(DrawContext& ctx, const Matrix4& toWorld) const;
};

}  // namespace engine
