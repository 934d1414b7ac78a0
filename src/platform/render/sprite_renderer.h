// SpriteRenderer: a sprite in the world at its node's transform; one world unit holds
// pixelsPerUnit sprite pixels, the pivot sits at the node's position.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/drawable.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer>, public Drawable {
 public:
  const char* typeName() const override { return "SpriteRenderer"; }
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;

  // Local rectangle of the sprite (pivot at the origin).
  Rect localBounds() const;
  void draw(DrawContext& ctx) const override;
  uint64_t drawFingerprint() const override;
  void dump(nlohmann::json& out) const override;
};

}  // namespace engine
