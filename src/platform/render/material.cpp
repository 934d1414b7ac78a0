/*
 * Looks up a material's named properties and fingerprints them for change detection. Getters
 * return the caller's fallback, or nullptr for textures, when a name is not set. Both fingerprints
 * walk sorted maps, so the order in which properties were set has no effect.
 */
#include "platform/render/material.h"

#include "platform/render/hash.h"

namespace engine {

const char* materialKindName(MaterialKind k) {
  switch (k) {
    case MaterialKind::Plain: return "Plain";
    case MaterialKind::Brush: return "Brush";
    case MaterialKind::Magic: return "Magic";
    case MaterialKind::Assisted: return "Assisted";
    case MaterialKind::Glow: return "Glow";
    case MaterialKind::Eraser: return "Eraser";
  }
  return "Plain";
}

std::shared_ptr<Texture> Material::getTexture(const std::string& n) const {
  auto it = textures_.find(n);
  // A texture stored as null gives the same result as a missing name; hasTexture() tells them
  // apart.
  return it == textures_.end() ? nullptr : it->second;
}

Color Material::getColor(const std::string& n, Color fallback) const {
  auto it = colors_.find(n);
  return it == colors_.end() ? fallback : it->second;
}

float Material::getFloat(const std::string& n, float fallback) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? fallback : it->second;
}

Rect Material::getRect(const std::string& n, Rect fallback) const {
  auto it = rects_.find(n);
  return it == rects_.end() ? fallback : it->second;
}

uint64_t Material::fingerprint() const {
  Hasher h;
  h.add(uint64_t(kind));
  // The texture's version catches changed pixels behind an unchanged pointer; a null texture
  // counts as version 0. The material's own name is left out of the hash.
  for (auto& [k, t] : textures_) h.add(k).add(t.get()).add(t ? t->version() : 0);
  for (auto& [k, c] : colors_) h.add(k).add(c);
  for (auto& [k, f] : floats_) h.add(k).add(f);
  for (auto& [k, r] : rects_) h.add(k).add(r);
  return h.value();
}

uint64_t Material::frameFingerprint(const Matrix4& worldToFrame, FrameMeasures& measures) const {
  Hasher h;
  h.add(uint64_t(kind));
  for (auto& [k, t] : textures_) h.add(k).add(t.get()).add(t ? t->version() : 0);
  for (auto& [k, c] : colors_) h.add(k).add(c);
  for (auto& [k, r] : rects_) {
    // Two opposite corners describe the rectangle in the frame's units, taking four of the eight
    // slots in measures.
    const Vector3 a = worldToFrame.transformPoint({r.x, r.y, 0});
    const Vector3 b = worldToFrame.transformPoint({r.x + r.width, r.y + r.height, 0});
    // The name still goes into the hash, so adding or removing a rectangle changes the
    // fingerprint, while its coordinates are compared only with a tolerance.
    h.add(k);
    for (float v : {a.x, a.y, b.x, b.y}) measures.add(v);
  }
  return h.value();
}

}  // namespace engine
