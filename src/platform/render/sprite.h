// Sprite: a rectangle of a texture (texture pixels, origin bottom left) with a pivot and a scale.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                      // texture pixels
  Vector2 pivot{0.5f, 0.5f};      // fraction of the rectangle
  float pixelsPerUnit = 100;
  std::string name;

  // The whole texture, pivot in the middle.
  static std::shared_ptr<Sprite> of(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
  // World size when drawn at scale 1.
  Vector2 worldSize() const {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {rect.width / ppu, rect.height / ppu};
  }
};

}  // namespace engine
