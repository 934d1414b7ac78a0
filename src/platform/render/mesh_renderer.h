// MeshRenderer: a mesh drawn at its node's transform with its own material.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshRenderer : public ComponentOf<MeshRenderer>, public Drawable {
 public:
  const char* typeName() const override { return "MeshRenderer"; }
  std::shared_ptr<Mesh> mesh;  // shared between clones, like a mesh asset
  Material material;
  Color color = Color::white();  // multiplies the vertex colours

  void draw(DrawContext& ctx) const override;
  uint64_t drawFingerprint() const override;
  void dump(nlohmann::json& out) const override;

 private:
  void drawTriangles(DrawContext& ctx, const Matrix4& toWorld) const;
};

}  // namespace engine
