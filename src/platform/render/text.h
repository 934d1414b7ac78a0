// Text: a UI label, UTF-8 (Chinese included), drawn in its node's rectangle with an alignment.
// The label is rasterised once per text, size and screen scale, and reused until one changes.
#pragma once

#include <memory>
#include <string>

#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class Text : public ComponentOf<Text, Graphic> {
 public:
  const char* typeName() const override { return "Text"; }
  std::string text;
  float fontSize = 28;  // world (UI) units
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;  // wrap at the rectangle's width

  void draw(DrawContext& ctx) const override;
  uint64_t drawFingerprint() const override;
  void dump(nlohmann::json& out) const override;
  // The rasterised label of the last draw (nullptr before one, or for empty text).
  const Texture* renderedTexture() const { return cache_.get(); }

 private:
  mutable std::shared_ptr<Texture> cache_;
  mutable uint64_t cacheKey_ = 0;
};

}  // namespace engine
